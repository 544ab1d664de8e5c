/*
 * Drives SharedNetsWindow against the test server: listing nets, making one, opening one, and
 * copying a net to a folder and a folder back up. The windows that would follow (net and net
 * control) are replaced by factories that only record their kind and SharedState::NetFolder at
 * that moment. The tests can then check what would open, and on which folder. init registers these
 * again before each test, and initTestCase sets a temporary home and copies two shipped files into
 * its dbfiles folder.
 */
#include "SharedNetServerFixture.h"
#include "sharednet/ServerNet.h"
#include "sharednet/windows/SharedNetsWindow.h"
#include "shell/AppFolders.h"
#include "shell/Database.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The list of the net server's nets: it shows them, makes a new one (the net control question
// follows) or opens the one chosen (the net window follows), each in its own folder on this
// machine, and says why when it cannot.
class SharedNetsWindowTest : public QObject {
    Q_OBJECT

private:
    SharedNetServerFixture m_fixture;
    QTemporaryDir m_home;
    QStringList m_shown; // window kinds shown, each with the net folder at the time

    void registerFollowers() {
        WindowRegistry& registry = WindowRegistry::instance();
        registry.resetForTests();
        for (const QString& kind : {WindowKinds::net, WindowKinds::netControl}) {
            registry.registerKind(kind, [this, kind] {
                m_shown << kind + QLatin1Char(' ') + SharedState::instance().NetFolder;
                return new QWidget;
            });
        }
    }

    static QString problemOf(const SharedNetsWindow& window) {
        return window.findChild<QLabel*>(QStringLiteral("lblProblem"))->text();
    }

    static int rowCountOf(const SharedNetsWindow& window) {
        return window.findChild<QTableWidget*>(QStringLiteral("netList"))->rowCount();
    }

    // The call signs of a check-in log, in recno order.
    static QStringList callsignsIn(const QString& netDatabase) {
        // On failure, the only item returned is the error message or "unreadable".
        Result<Database> opened = Database::openFile(netDatabase);
        if (!opened) {
            return {opened.errorMessage()};
        }
        Database database = std::move(opened).value();
        QSqlQuery query(database.connection());
        QStringList callsigns;
        if (!query.exec(QStringLiteral("SELECT callsign FROM net ORDER BY recno"))) {
            return {QStringLiteral("unreadable")};
        }
        while (query.next()) {
            callsigns << query.value(0).toString();
        }
        return callsigns;
    }

private slots:
    void initTestCase() {
        const QString problem = m_fixture.prepare();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        qputenv("QUILLRUN_HOME", m_home.path().toLocal8Bit());
        qputenv("QUILLRUN_MSGNUM_FILE",
                m_home.filePath(QStringLiteral("msgnum.ini")).toLocal8Bit());
        // The home's dbfiles folder receives blank.net and nettrfc.mdb from the shipped data.
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("dbfiles"))));
        for (const QString& name : {QStringLiteral("blank.net"), QStringLiteral("nettrfc.mdb")}) {
            QVERIFY(QFile::copy(qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") +
                                    QStringLiteral("/dbfiles/") + name,
                                m_home.filePath(QStringLiteral("dbfiles/") + name)));
        }
    }
    void init() {
        m_shown.clear();
        registerFollowers();
    }

    void withoutAServerItSaysWhereToSetOne() {
        // With no settings file, the window has no server to list.
        QFile::remove(NetServerSettings::defaultPath());
        SharedNetsWindow window;
        QVERIFY2(problemOf(window).contains(QLatin1String("Preferences")),
                 qPrintable(problemOf(window)));
    }

    void makesANetAndOpensTheChosenOne() {
        // Saving the fixture's settings lets the window find the test server.
        QVERIFY(m_fixture.settings().save().ok());
        m_fixture.createNet(QStringLiteral("Sunday"));
        SharedNetsWindow window;
        auto* nets = window.findChild<QTableWidget*>(QStringLiteral("netList"));
        QVERIFY(nets);
        QCOMPARE(nets->rowCount(), 1);
        QCOMPARE(nets->item(0, 0)->text(), QStringLiteral("Sunday"));

        // A name the server already has is refused, and nothing follows.
        QVERIFY(!window.createNamed(QStringLiteral("Sunday")));
        QVERIFY2(problemOf(window).contains(QLatin1String("already")),
                 qPrintable(problemOf(window)));
        // A refused name opens no window.
        QVERIFY(m_shown.isEmpty());

        // A new net opens the net control window first, with NetFolder already set to the new
        // shared folder.
        QVERIFY(window.createNamed(QStringLiteral("Monday")));
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown[0].startsWith(WindowKinds::netControl + QLatin1Char(' ')));
        const QString folder = SharedState::instance().NetFolder;
        QVERIFY(ServerNet::isSharedNetFolder(folder));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("net.mdb"))));
        // The marker file is an INI file that records the net's name under net/name.
        const QSettings marker(QDir(folder).filePath(ServerNet::markerFileName()),
                               QSettings::IniFormat);
        QCOMPARE(marker.value(QStringLiteral("net/name")).toString(), QStringLiteral("Monday"));

        // A fresh window loads the list again, now with both nets.
        SharedNetsWindow list;
        auto* again = list.findChild<QTableWidget*>(QStringLiteral("netList"));
        QCOMPARE(again->rowCount(), 2);
        again->setCurrentCell(1, 0); // newest first: Sunday is second
        // Opening shows the net window, and the folder is named after the chosen net.
        QVERIFY(list.openHighlighted());
        QCOMPARE(m_shown.size(), 2);
        QVERIFY(m_shown[1].startsWith(WindowKinds::net + QLatin1Char(' ')));
        QVERIFY(QDir(SharedState::instance().NetFolder).dirName() == QStringLiteral("Sunday"));
    }

    // A net long enough to report progress goes to a folder and back to the server as a new
    // net, from the list's buttons; a folder or a name already taken is refused with its reason
    // and nothing half made.
    void copiesTheHighlightedNetToAFolderAndAFolderToTheServer() {
        QVERIFY(m_fixture.settings().save().ok());
        const qint64 netId = m_fixture.createNet(QStringLiteral("Field Day"));
        QStringList callsigns;
        {
            auto logger = m_fixture.join(netId, QStringLiteral("K1LOG"), QStringLiteral("logger"));
            QVERIFY(logger.store);
            QList<QVariantMap> rows;
            for (int i = 0; i < 60; ++i) {
                callsigns << QStringLiteral("K%1FD").arg(i);
                rows.append({{QStringLiteral("callsign"), callsigns.last()}});
            }
            QVERIFY(logger.store->addCheckIns(rows));
        }

        SharedNetsWindow window;
        const int netsBefore = rowCountOf(window);
        auto* nets = window.findChild<QTableWidget*>(QStringLiteral("netList"));
        // Newest first, so the only new net is row 0.
        nets->selectRow(0);
        QCOMPARE(nets->item(0, 0)->text(), QStringLiteral("Field Day"));
        window.findChild<QPushButton*>(QStringLiteral("cmdCopyToFolder"))->click();
        QVERIFY2(problemOf(window).isEmpty(), qPrintable(problemOf(window)));
        // The copy goes under the nets folder, named after the net.
        const QString folder = QDir(AppFolders::netsFolder()).filePath(QStringLiteral("Field Day"));
        QCOMPARE(callsignsIn(QDir(folder).filePath(QStringLiteral("net.mdb"))), callsigns);
        // The copy is an ordinary net folder, not tied to the server.
        QVERIFY(!ServerNet::isSharedNetFolder(folder));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblDone"))->text().contains(folder));
        // Reading it did not leave this window counted as a position.
        QCOMPARE(nets->item(0, 3)->text(), QStringLiteral("0"));

        // The folder now exists, so the same copy is refused.
        QVERIFY(!window.copyHighlightedToFolder());
        QVERIFY2(problemOf(window).contains(QLatin1String("already exists")),
                 qPrintable(problemOf(window)));

        // The new net's name comes from this field.
        window.findChild<QLineEdit*>(QStringLiteral("txtNewNet"))->setText(QStringLiteral("FD 2"));
        QVERIFY(window.copyFolderToServer(folder));
        QCOMPARE(rowCountOf(window), netsBefore + 1);
        // The list selects the uploaded net, and its UserRole holds the id used to join it.
        QCOMPARE(nets->item(nets->currentRow(), 0)->text(), QStringLiteral("FD 2"));
        {
            auto uploaded =
                m_fixture.join(nets->item(nets->currentRow(), 0)->data(Qt::UserRole).toLongLong(),
                               QStringLiteral("K1LOG"), QStringLiteral("logger"));
            QVERIFY(uploaded.store);
            QCOMPARE(uploaded.store->checkIns().size(), callsigns.size());
        }

        window.findChild<QLineEdit*>(QStringLiteral("txtNewNet"))->setText(QStringLiteral("FD 2"));
        // "FD 2" is now taken, so the second upload fails and, after a refresh, the row count is
        // unchanged.
        QVERIFY(!window.copyFolderToServer(folder));
        QVERIFY(!problemOf(window).isEmpty());
        window.refresh();
        QCOMPARE(rowCountOf(window), netsBefore + 1);

        // The home folder is not a net folder and is refused with that reason.
        QVERIFY(!window.copyFolderToServer(m_home.path()));
        QVERIFY2(problemOf(window).contains(QLatin1String("not a net folder")),
                 qPrintable(problemOf(window)));
    }
};

QTEST_MAIN(SharedNetsWindowTest)
#include "test_shared_nets_window.moc"
