#include "recorder/FreeSpace.h"

#include <QtTest>

class FreeSpaceTest : public QObject {
    Q_OBJECT

private slots:
    void recordingTimeLeft_data();
    void recordingTimeLeft();
    void percentWhenNoFileIsChosen_data();
    void percentWhenNoFileIsChosen();
    void fractionOfARealDrive();
};

void FreeSpaceTest::recordingTimeLeft_data() {
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<int>("bytesPerSecond");
    QTest::addColumn<QString>("text");
    const qint64 hour = 8000LL * 3600;
    QTest::newRow("nothing left") << qint64(0) << 8000 << "0 Hrs 00 Min";
    QTest::newRow("2 h 30 min") << hour * 5 / 2 << 8000 << "2 Hrs 30 Min";
    QTest::newRow("59.7 min rounds to 60") << hour + hour * 597 / 600 << 8000 << "1 Hrs 60 Min";
    QTest::newRow("compressed rate") << qint64(1625LL * 3600 * 100) << 1625 << "100 Hrs 00 Min";
}

void FreeSpaceTest::recordingTimeLeft() {
    QFETCH(qint64, freeBytes);
    QFETCH(int, bytesPerSecond);
    QFETCH(QString, text);
    QCOMPARE(FreeSpace::hoursText(freeBytes, static_cast<quint32>(bytesPerSecond)), text);
}

void FreeSpaceTest::percentWhenNoFileIsChosen_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::newRow("37.5") << 0.375 << "37.5 Percent";
    QTest::newRow("5") << 0.05 << "5.0 Percent";
    QTest::newRow("failed query") << 0.0 << "0.0 Percent";
}

void FreeSpaceTest::percentWhenNoFileIsChosen() {
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(FreeSpace::reportText(QString(), 8000, fraction), text);
}

void FreeSpaceTest::fractionOfARealDrive() {
    QTemporaryDir folder;
    const double fraction =
        FreeSpace::fractionFor(folder.filePath(QStringLiteral("x.wav"))).value_or(-1.0);
    QVERIFY(fraction > 0.0 && fraction <= 1.0);
    QVERIFY(FreeSpace::reportText(folder.filePath(QStringLiteral("x.wav")), 8000, fraction)
                .contains(QStringLiteral(" Hrs ")));
}

QTEST_GUILESS_MAIN(FreeSpaceTest)
#include "test_free_space.moc"
