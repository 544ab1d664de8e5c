/*
 * Tests how AppFolders derives its folders from the QUILLRUN_HOME and QUILLRUN_SHIPPED_DATA
 * environment variables, and how prepareFirstStart fills the data folder from the shipped files.
 * Before each test, init points both variables at two temporary folders, empties the home folder
 * and writes two small shipped files with distinct contents. Every test therefore starts from an
 * empty home with known shipped data. Tests compare file contents byte for byte to tell a shipped
 * copy from a file the operator wrote.
 */
#include "shell/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Truncates, so a second call replaces any earlier content; a failed QVERIFY here returns from
// this helper only, and the calling test goes on.
void writeFile(const QString& filePath, const QByteArray& bytes) {
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened yields an empty array, so a missing copy never equals the expected
// non-empty contents.
QByteArray bytesOf(const QString& filePath) {
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class AppFoldersTest : public QObject {
    Q_OBJECT

private:
    // Folder the home override points at; init empties it before every test.
    QTemporaryDir m_home;
    QTemporaryDir m_shipped;

private slots:
    // Test mode keeps QStandardPaths away from the user's real locations when the home override is
    // cleared.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs before each test function, so one test's files never reach the next; removeRecursively
    // followed by mkpath leaves an empty home.
    void init() {
        qputenv("QUILLRUN_HOME", m_home.path().toUtf8());
        qputenv("QUILLRUN_SHIPPED_DATA", m_shipped.path().toUtf8());
        QDir(m_home.path()).removeRecursively();
        QDir().mkpath(m_home.path());
        QDir().mkpath(m_shipped.filePath(QStringLiteral("dbfiles")));
        writeFile(m_shipped.filePath(QStringLiteral("dbfiles/callmast.mdb")), "shipped master");
        writeFile(m_shipped.filePath(QStringLiteral("dbfiles/blank.net")), "shipped template");
    }

    // Expected paths use native separators, so the comparison holds on every platform.
    void foldersFollowTheHomeOverride() {
        const QString home = QDir::toNativeSeparators(m_home.path());
        QCOMPARE(AppFolders::applicationFolder(), home);
        QCOMPARE(AppFolders::dataFolder(), home + QDir::separator() + QStringLiteral("dbfiles"));
        QCOMPARE(AppFolders::netsFolder(), home + QDir::separator() + QStringLiteral("nets"));
        QCOMPARE(AppFolders::dataFile(QStringLiteral("quillrun.inf")),
                 AppFolders::dataFolder() + QDir::separator() + QStringLiteral("quillrun.inf"));
    }

    // The variable is cleared only for this test; init sets it again before the next one.
    void withoutOverrideTheDataLivesOutsideTheTestFolder() {
        qunsetenv("QUILLRUN_HOME");
        // The test program's folder has no dbfiles/, so this is no portable install.
        QVERIFY(!AppFolders::applicationFolder().isEmpty());
        QVERIFY(AppFolders::applicationFolder().endsWith(QStringLiteral("quillrun")));
        QVERIFY(!AppFolders::applicationFolder().startsWith(m_home.path()));
    }

    void firstStartFillsAnEmptyFolder() {
        QVERIFY(AppFolders::prepareFirstStart().ok());
        QVERIFY(QFileInfo(AppFolders::netsFolder()).isDir());
        QCOMPARE(bytesOf(AppFolders::dataFile(QStringLiteral("callmast.mdb"))),
                 QByteArray("shipped master"));
        QCOMPARE(bytesOf(AppFolders::dataFile(QStringLiteral("blank.net"))),
                 QByteArray("shipped template"));
    }

    // The operator's callmast.mdb survives while the absent blank.net is still copied, so
    // prepareFirstStart decides file by file rather than skipping a folder that already exists.
    void laterStartsNeverReplaceTheOperatorsFiles() {
        QVERIFY(QDir().mkpath(AppFolders::dataFolder()));
        writeFile(AppFolders::dataFile(QStringLiteral("callmast.mdb")), "my stations");
        QVERIFY(AppFolders::prepareFirstStart().ok());
        QCOMPARE(bytesOf(AppFolders::dataFile(QStringLiteral("callmast.mdb"))),
                 QByteArray("my stations"));
        QCOMPARE(bytesOf(AppFolders::dataFile(QStringLiteral("blank.net"))),
                 QByteArray("shipped template"));
    }

    // The shipped template is read-only during the call; the check shows the copy is writable
    // rather than inheriting that permission.
    void readOnlyTemplatesGiveWritableCopies() {
        const QString shipped = m_shipped.filePath(QStringLiteral("dbfiles/blank.net"));
        QFile::setPermissions(shipped, QFile::ReadOwner);
        QVERIFY(AppFolders::prepareFirstStart().ok());
        QFile::setPermissions(shipped, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFileInfo(AppFolders::dataFile(QStringLiteral("blank.net"))).isWritable());
    }

    // A plain file named dbfiles blocks the folder, and the error message must name the data
    // folder's path.
    void aFolderThatCannotBeMadeIsNamed() {
        // A file where the data folder should be.
        writeFile(m_home.filePath(QStringLiteral("dbfiles")), "in the way");
        const QString message = AppFolders::prepareFirstStart().errorMessage();
        QVERIFY(message.contains(AppFolders::dataFolder()));
    }
};

QTEST_GUILESS_MAIN(AppFoldersTest)
#include "test_app_folders.moc"
