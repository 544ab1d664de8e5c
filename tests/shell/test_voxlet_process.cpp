#include "shell/windows/VoxletProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

class VoxletProcessTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnceAndAgainAfterItEnded();
};

// A stand-in recorder that runs until it is ended.
void VoxletProcessTest::startsOnceAndAgainAfterItEnded() {
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("recorder"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 300 >/dev/null 2>&1\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    VoxletProcess recorder(program);
    QVERIFY(!recorder.isRunning());
    QVERIFY(recorder.bringForwardOrStart().ok());
    const qint64 first = recorder.processId();
    QVERIFY(first > 0);
    QVERIFY(recorder.bringForwardOrStart().ok());
    QCOMPARE(recorder.processId(), first);

    ::kill(pid_t(first), SIGTERM);
    QTRY_VERIFY(!recorder.isRunning());
    QVERIFY(recorder.bringForwardOrStart().ok());
    QVERIFY(recorder.processId() != first);
    QVERIFY(recorder.isRunning());
    ::kill(pid_t(recorder.processId()), SIGTERM);

    VoxletProcess missing(folder.filePath(QStringLiteral("absent")));
    QVERIFY(!missing.bringForwardOrStart().ok());
}

QTEST_GUILESS_MAIN(VoxletProcessTest)
#include "test_voxlet_process.moc"
