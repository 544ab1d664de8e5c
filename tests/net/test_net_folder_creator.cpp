/*
 * Tests NetFolderCreator, which builds a named net folder under a parent folder and copies the
 * template databases into it. init gives each slot a new temporary tree with an empty nets/ARES
 * parent. The templates come from the dbfiles folder under the path in the QUILLRUN_SHIPPED_DATA
 * environment variable. The cases cover the suggested default name, name checks, a good copy,
 * refusing an existing folder, and failures that must leave no partial folder behind.
 */
#include "net/NetFolderCreator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestNetFolderCreator : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Template folder; init checks that blank.net is there, so a missing environment variable
    // fails in init.
    QString m_templates;

    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        // Replacing the QTemporaryDir removes the previous slot's tree, so no case sees another
        // case's folders.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("nets/ARES")));
        m_templates = qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") + QStringLiteral("/dbfiles");
        QVERIFY(QFile::exists(m_templates + QStringLiteral("/blank.net")));
    }

    void defaultNameIsTheFolderAndTheDate_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        // The name is the last path part, then " - ", then the locale's short date with slashes
        // turned to dashes: 12/13/2026 becomes 12-13-2026.
        QTest::newRow("US date, slashes become dashes") << "C:\\nets\\ARES"
                                                        << "en_US"
                                                        << "ARES - 12-13-2026";
        // Forward slashes split the path just as backslashes do, and a dotted German date has no
        // slashes to change.
        QTest::newRow("forward separators") << "/home/op/nets/Tuesday ARES"
                                            << "de_DE"
                                            << "Tuesday ARES - 13.12.2026";
        // With no separator there is no folder part, so the name begins with the separator text.
        QTest::newRow("no separator gives no folder name") << "nets"
                                                           << "en_US"
                                                           << " - 12-13-2026";
    }
    void defaultNameIsTheFolderAndTheDate() {
        QFETCH(QString, folder);
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QCOMPARE(NetFolderCreator::defaultName(folder, QDate(2026, 12, 13), QLocale(locale)), name);
    }

    void namesTheFileSystemRefusesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // Each refused row tests one rule: path separators, reserved punctuation, a control
        // character, dots only, blank, or a trailing dot.
        QTest::newRow("ordinary") << "Tuesday ARES - 12-13-2026" << true;
        QTest::newRow("slash") << "../escape" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("colon") << "ARES: drill" << false;
        QTest::newRow("question mark") << "net?" << false;
        QTest::newRow("control character") << "net\t1" << false;
        QTest::newRow("dots only") << ".." << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("trailing dot") << "net." << false;
    }
    void namesTheFileSystemRefusesAreRefused() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(NetFolderCreator::checkName(name).ok(), accepted);
        // Snapshot of the temp root, hidden entries included, so anything a name like ../escape
        // created above the parent would show.
        const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
        const auto result = NetFolderCreator::create(m_dir->filePath(QStringLiteral("nets/ARES")),
                                                     name, m_templates);
        QCOMPARE(result.ok(), accepted);
        if (!accepted) {
            // A refused name must leave both the temp root and the parent exactly as they were.
            QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
            QCOMPARE(QDir(m_dir->filePath(QStringLiteral("nets/ARES")))
                         .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                         .size(),
                     0);
        }
    }

    void createsTheFolderWithBothDatabases() {
        const auto result = NetFolderCreator::create(m_dir->filePath(QStringLiteral("nets/ARES")),
                                                     QStringLiteral("Drill"), m_templates);
        QVERIFY2(result.ok(), qPrintable(result.errorMessage()));
        // The returned path ends in a separator, so file names are added to it directly.
        QCOMPARE(result.value(), m_dir->filePath(QStringLiteral("nets/ARES/Drill/")));
        // net.mdb is a byte-for-byte copy of blank.net under a new name, while nettrfc.mdb keeps
        // its template name.
        QCOMPARE(bytesOf(result.value() + QStringLiteral("net.mdb")),
                 bytesOf(m_templates + QStringLiteral("/blank.net")));
        QCOMPARE(bytesOf(result.value() + QStringLiteral("nettrfc.mdb")),
                 bytesOf(m_templates + QStringLiteral("/nettrfc.mdb")));
    }

    void anExistingFolderIsLeftAlone() {
        const QString existing = m_dir->filePath(QStringLiteral("nets/ARES/Drill"));
        QVERIFY(QDir().mkpath(existing));
        QFile keep(existing + QStringLiteral("/net.mdb"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("operator's log");
        keep.close();
        const auto result = NetFolderCreator::create(m_dir->filePath(QStringLiteral("nets/ARES")),
                                                     QStringLiteral("Drill"), m_templates);
        // The clash is reported, the operator's net.mdb keeps its bytes, and no template file is
        // added beside it.
        QVERIFY(result.errorMessage().contains(QLatin1String("already exists")));
        QCOMPARE(bytesOf(existing + QStringLiteral("/net.mdb")), QByteArray("operator's log"));
        QCOMPARE(QDir(existing).entryList(QDir::Files).size(), 1);
    }

    void failuresLeaveNothingBehind_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("templatesPresent");
        QTest::addColumn<QString>("messageNames");
        // The empty templates folder lacks the databases, and the message must mention
        // nettrfc.mdb.
        QTest::newRow("template missing") << "nets/ARES" << false << "nettrfc.mdb";
        // nets/file is a plain file, so no folder can be made inside it, and the message must name
        // it.
        QTest::newRow("parent cannot hold folders") << "nets/file" << true << "file";
    }
    void failuresLeaveNothingBehind() {
        QFETCH(QString, parent);
        QFETCH(bool, templatesPresent);
        QFETCH(QString, messageNames);
        // Created in both rows so the second row's parent exists as a file.
        QFile file(m_dir->filePath(QStringLiteral("nets/file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString templates =
            templatesPresent ? m_templates : m_dir->filePath(QStringLiteral("empty"));
        const auto result =
            NetFolderCreator::create(m_dir->filePath(parent), QStringLiteral("Drill"), templates);
        QVERIFY(result.errorMessage().contains(messageNames));
        // Whichever step failed, no Drill folder remains under nets/ARES.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("nets/ARES/Drill"))));
    }
};

QTEST_GUILESS_MAIN(TestNetFolderCreator)
#include "test_net_folder_creator.moc"
