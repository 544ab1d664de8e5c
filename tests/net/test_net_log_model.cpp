/*
 * Tests NetLogModel, the table model over the net table of a net.mdb. init copies blank.net into a
 * new temporary folder, makes it writable, opens it as a Database and turns editing on; cleanup
 * clears the model and then closes the database. addCheckIns adds rows through SQL and stored
 * reads single fields back, so each edit is checked both in the model and in the file.
 */
#include "net/NetLogModel.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A net.mdb made from the shipped template, with a few check-ins.
class TestNetLogModel : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    Database m_database;
    NetLogModel m_model;

    // Inserts count rows named K<n>AA and Op <n>, numbered from 0 on every call, in one
    // transaction with inout set from inOut and out cleared. The tests read the first row back as
    // recno 1.
    void addCheckIns(int count, bool inOut = false) {
        QVERIFY(m_database.beginTransaction().ok());
        for (int n = 0; n < count; ++n) {
            QVERIFY(m_database
                        .execute(QStringLiteral("INSERT INTO net (callsign, name, inout, out) "
                                                "VALUES (?, ?, ?, 0)"),
                                 {QStringLiteral("K%1AA").arg(n), QStringLiteral("Op %1").arg(n),
                                  inOut ? 1 : 0})
                        .ok());
        }
        QVERIFY(m_database.commitTransaction().ok());
    }
    QVariant stored(const QString& field, int recno) {
        QSqlQuery query(m_database.connection());
        // The field name is put into the SQL text in double quotes, while recno is bound as a
        // value.
        query.prepare(QStringLiteral("SELECT \"%1\" FROM net WHERE recno = ?").arg(field));
        query.addBindValue(recno);
        return query.exec() && query.next() ? query.value(0) : QVariant();
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString path = m_dir->filePath(QStringLiteral("net.mdb"));
        QVERIFY(QFile::copy(qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") +
                                QStringLiteral("/dbfiles/blank.net"),
                            path));
        // Owner read and write are set on the copy before it is opened.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const auto opened = Database::openFile(path);
        QVERIFY2(opened.ok(), qPrintable(opened.errorMessage()));
        m_database = opened.value();
        m_model.setEditable(true);
    }
    void cleanup() {
        // The model is cleared while the database it loaded from is still open.
        m_model.clear();
        m_database.close();
    }

    void showsTheEighteenColumnsInOrder() {
        // Eighteen captions in column order; the last one alone is in mixed case.
        const QStringList captions{"CALLSIGN", "NAME",  "LOCATION",    "ST/PR", "PORT",
                                   "MOBL",     "FIXED", "LOG TIME",    "EM",    "PR",
                                   "WE",       "RO",    "INF",         "I/O",   "COMMENT",
                                   "TURN",     "OUT",   "Last Contact"};
        QStringList shown;
        for (int column = 0; column < m_model.columnCount(); ++column) {
            shown << m_model.headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(shown, captions);
    }

    void readsEveryRowOfALongLog() {
        // A 300-row log: the model must report every row, up to and including the last.
        addCheckIns(300);
        QVERIFY(m_model.load(m_database).ok());
        QCOMPARE(m_model.rowCount(), 300);
        QCOMPARE(m_model.callsignAt(0), QStringLiteral("K0AA"));
        QCOMPARE(m_model.data(m_model.index(299, NetLogModel::Name)).toString(),
                 QStringLiteral("Op 299"));
        QCOMPARE(m_model.data(m_model.index(150, NetLogModel::InOut), Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        addCheckIns(1);
        m_model.refresh();
        QCOMPARE(m_model.rowCount(), 301);
        // The extra row is K0AA again because numbering restarts at 0, and refresh shows it as row
        // 300.
        QCOMPARE(m_model.callsignAt(300), QStringLiteral("K0AA"));
    }

    void checkingInOutAlsoChecksOut_data() {
        QTest::addColumn<bool>("alreadyInOut");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("out");
        // Ticking I/O also sets out to 1, both in the file and in the model's Out box.
        QTest::newRow("ticking I/O") << false << int(NetLogModel::InOut)
                                     << QVariant(int(Qt::Checked)) << int(Qt::CheckStateRole) << 1;
        // On a row already marked I/O, any edit sets out, here an edit of the comment.
        QTest::newRow("editing another cell of an I/O row")
            << true << int(NetLogModel::Comment) << QVariant(QStringLiteral("left early"))
            << int(Qt::EditRole) << 1;
        // Ticking another box on a plain row leaves out at 0.
        QTest::newRow("ticking another box of a plain row")
            << false << int(NetLogModel::Mobile) << QVariant(int(Qt::Checked))
            << int(Qt::CheckStateRole) << 0;
    }
    void checkingInOutAlsoChecksOut() {
        QFETCH(bool, alreadyInOut);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, role);
        QFETCH(int, out);
        addCheckIns(1, alreadyInOut);
        QVERIFY(m_model.load(m_database).ok());
        QVERIFY(m_model.setData(m_model.index(0, column), value, role));
        QCOMPARE(stored(QStringLiteral("out"), 1).toInt(), out);
        QCOMPARE(m_model.data(m_model.index(0, NetLogModel::Out), Qt::CheckStateRole).toInt(),
                 out ? int(Qt::Checked) : int(Qt::Unchecked));
    }

    void editsAreStoredAsTypedExceptCallSignsInCapitals() {
        addCheckIns(1);
        QVERIFY(m_model.load(m_database).ok());
        // Quotes and SQL text in a name are stored unchanged, as plain data.
        QVERIFY(m_model.setData(m_model.index(0, NetLogModel::Name),
                                QStringLiteral("O'Brien\"; DROP TABLE net; --")));
        QVERIFY(m_model.setData(m_model.index(0, NetLogModel::Callsign), QStringLiteral("n2test")));
        QCOMPARE(stored(QStringLiteral("name"), 1).toString(),
                 QStringLiteral("O'Brien\"; DROP TABLE net; --"));
        // Call signs are stored in capitals: n2test becomes N2TEST.
        QCOMPARE(stored(QStringLiteral("callsign"), 1).toString(), QStringLiteral("N2TEST"));
        // The Last Contact column refuses edits.
        QVERIFY(!m_model.setData(m_model.index(0, NetLogModel::LastContact), QStringLiteral("x")));
    }

    void aReadOnlyLogRefusesEdits() {
        addCheckIns(1);
        QVERIFY(m_model.load(m_database).ok());
        m_model.setEditable(false);
        // With editing off, setData fails, the cells are not editable, and the file keeps inout at
        // 0.
        QVERIFY(!m_model.setData(m_model.index(0, NetLogModel::InOut), int(Qt::Checked),
                                 Qt::CheckStateRole));
        QVERIFY(!(m_model.flags(m_model.index(0, NetLogModel::Name)) & Qt::ItemIsEditable));
        QCOMPARE(stored(QStringLiteral("inout"), 1).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNetLogModel)
#include "test_net_log_model.moc"
