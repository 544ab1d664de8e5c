#include "recorder/SingleInstance.h"
#include "recorder/VoxletSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program as an operator starts it: the trace file and the single running copy.
class VoxletProgramTest : public QObject {
    Q_OBJECT

private slots:
    void secondStartEndsAndLeavesFirstRunning_data();
    void secondStartEndsAndLeavesFirstRunning();
};

void VoxletProgramTest::secondStartEndsAndLeavesFirstRunning_data() {
    QTest::addColumn<int>("debug");
    QTest::newRow("tracing") << 1;
    QTest::newRow("no tracing") << 0;
}

void VoxletProgramTest::secondStartEndsAndLeavesFirstRunning() {
    QFETCH(int, debug);
    const QString program = qEnvironmentVariable("QUILLRUN_TEST_BIN") + QStringLiteral("/voxlet");
    if (!QFile::exists(program))
        QSKIP("the voxlet program has not been built");
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("work")));
    const QString workFolder = folder.filePath(QStringLiteral("work"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VOXLET_CONFIG_DIR"), folder.path());
    environment.insert(QStringLiteral("QUILLRUN_HOME"), folder.path());
    environment.insert(QStringLiteral("QUILLRUN_MSGNUM_FILE"),
                       folder.filePath(QStringLiteral("msgnum.ini")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qputenv("VOXLET_CONFIG_DIR", folder.path().toUtf8());
    VoxletSettings(VoxletSettings::standardFilePath()).setValue(QStringLiteral("debug"), debug);
    const QString socket =
        QDir(QDir::tempPath()).filePath(SingleInstance::keyFor(VoxletSettings::standardFilePath()));
    const QString trace = QDir(workFolder).filePath(QStringLiteral("Voxlet.log"));
    QFile earlierTrace(trace);
    QVERIFY(earlierTrace.open(QIODevice::WriteOnly));
    earlierTrace.write("from an earlier run");
    earlierTrace.close();

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setWorkingDirectory(workFolder);
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 30000);
    QCOMPARE(QFileInfo(trace).size(), debug ? 0 : 19);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(workFolder);
    second.start(program, {});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(10000))
        first.kill();
    first.waitForFinished();
    QFile::remove(socket);
}

QTEST_GUILESS_MAIN(VoxletProgramTest)
#include "test_voxlet_program.moc"
