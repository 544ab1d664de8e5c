#include "GeneratedSignal.h"
#include "recorder/DcOffsetCorrector.h"
#include "recorder/RecordBuffer.h"

#include <QtTest>

class DcOffsetTest : public QObject {
    Q_OBJECT

private slots:
    void calibrationBringsConstantOffsetToZeroWithinTwentyBlocks_data();
    void calibrationBringsConstantOffsetToZeroWithinTwentyBlocks();
    void lockKeepsLearnedOffsetsAndOffChangesNothing();
    void correctionClampsToSixteenBits();
    void calibrationRecordKeepsItsStoredForm();
};

void DcOffsetTest::calibrationBringsConstantOffsetToZeroWithinTwentyBlocks_data() {
    QTest::addColumn<int>("channels");
    QTest::newRow("mono") << 1;
    QTest::newRow("stereo") << 2;
}

void DcOffsetTest::calibrationBringsConstantOffsetToZeroWithinTwentyBlocks() {
    QFETCH(int, channels);
    const WaveFormat format = WaveFormat::pcm(8000, static_cast<quint16>(channels), 16);
    const GeneratedSignal silence(format, RecordBuffer::DataSize, {}, 200);
    const QByteArray block = silence.frames(0, RecordBuffer::DataSize / format.blockAlign);
    CalibrationRecord calibration;
    calibration.mode = CalibrationRecord::Cal;
    DcOffsetCorrector corrector(calibration);
    ChannelMeans means;
    for (int count = 1; count <= CalibrationRecord::RingSize; ++count) {
        QByteArray data = block;
        means = corrector.process(data.data(), static_cast<int>(data.size()), format);
        QCOMPARE(corrector.calibration().offsetLeft, 200 * count / 20);
        QCOMPARE(means.left, 200 - 200 * count / 20);
    }
    QCOMPARE(means, (ChannelMeans{0, 0}));
    QCOMPARE(corrector.calibration().offsetRight, channels == 2 ? 200 : 0);
    QCOMPARE(corrector.calibration().ringIndex, 0);
}

void DcOffsetTest::lockKeepsLearnedOffsetsAndOffChangesNothing() {
    const WaveFormat format = WaveFormat::pcm(8000, 2, 16);
    const GeneratedSignal offsetSilence(format, 100, {}, 300);
    CalibrationRecord calibration;
    calibration.mode = CalibrationRecord::Lock;
    calibration.offsetLeft = 100;
    calibration.offsetRight = -50;
    DcOffsetCorrector corrector(calibration);
    QByteArray data = offsetSilence.frames(0, 100);
    QCOMPARE(corrector.process(data.data(), static_cast<int>(data.size()), format),
             (ChannelMeans{200, 350}));
    QCOMPARE(corrector.calibration(), calibration);

    corrector.setMode(CalibrationRecord::Off);
    data = offsetSilence.frames(0, 100);
    QCOMPARE(corrector.process(data.data(), static_cast<int>(data.size()), format),
             (ChannelMeans{300, 300}));
    QCOMPARE(data, offsetSilence.frames(0, 100));
}

void DcOffsetTest::correctionClampsToSixteenBits() {
    const WaveFormat format = WaveFormat::pcm(8000, 1, 16);
    CalibrationRecord calibration;
    calibration.mode = CalibrationRecord::Lock;
    calibration.offsetLeft = -2000;
    DcOffsetCorrector corrector(calibration);
    const GeneratedSignal loud(format, 1, {}, 32000);
    QByteArray data = loud.frames(0, 1);
    QCOMPARE(corrector.process(data.data(), 2, format).left, 32767);
}

void DcOffsetTest::calibrationRecordKeepsItsStoredForm() {
    CalibrationRecord record;
    record.mode = CalibrationRecord::Cal;
    record.offsetLeft = -7;
    record.offsetRight = 300;
    record.meansLeft[3] = -1234;
    record.meansRight[19] = 4321;
    record.ringIndex = 4;
    const QByteArray bytes = record.toBytes();
    QCOMPARE(bytes.size(), 92);
    QCOMPARE(bytes.left(4), QByteArray::fromHex("67040000"));
    QCOMPARE(CalibrationRecord::fromBytes(bytes), std::optional(record));

    QByteArray badIndex = bytes;
    badIndex[88] = 20;
    QVERIFY(!CalibrationRecord::fromBytes(badIndex));
    QVERIFY(!CalibrationRecord::fromBytes(bytes.left(91)));
    QByteArray badMode = bytes;
    badMode[0] = 0;
    QVERIFY(!CalibrationRecord::fromBytes(badMode));
}

QTEST_GUILESS_MAIN(DcOffsetTest)
#include "test_dc_offset.moc"
