#include "GeneratedSignal.h"
#include "recorder/PcmSample.h"
#include "recorder/PipTone.h"
#include "recorder/RecordBuffer.h"
#include "recorder/Squelch.h"

#include <QtTest>
#include <memory>
#include <vector>

namespace {

class ByteSink : public AudioSink {
public:
    void write(const char* data, qint64 bytes) override { written.append(data, bytes); }
    QByteArray written;
};

// Feeds a signal to a squelch block by block, as the recorder does.
class SquelchRun {
public:
    SquelchRun(const WaveFormat& format, const SquelchSettings& settings)
        : format(format), squelch(format, sink) {
        squelch.setSettings(settings);
        squelch.start();
        QObject::connect(
            &squelch, &Squelch::transmissionEnded,
            [this](const Transmission& transmission) { transmissions.push_back(transmission); });
    }

    void feed(const QByteArray& audio) {
        for (qsizetype offset = 0; offset < audio.size(); offset += RecordBuffer::DataSize) {
            auto block = std::make_unique<RecordBuffer>();
            const QByteArray part = audio.mid(offset, RecordBuffer::DataSize);
            std::copy(part.begin(), part.end(), block->data.begin());
            block->bytesRecorded = static_cast<int>(part.size());
            fed += part.size() / format.blockAlign;
            block->timeStamp = startTime.addMSecs(fed * 1000 / format.samplesPerSecond);
            squelch.consume(block.get());
            blocks.push_back(std::move(block));
        }
    }

    WaveFormat format;
    ByteSink sink;
    Squelch squelch;
    std::vector<Transmission> transmissions;
    std::vector<std::unique_ptr<RecordBuffer>> blocks;
    QDateTime startTime{QDate(2026, 12, 13), QTime(23, 5, 0)};
    qint64 fed = 0;
};

QByteArray constantFrames(const WaveFormat& format, int frames, int left, int right) {
    QByteArray bytes(frames * format.blockAlign, '\0');
    for (int frame = 0; frame < frames; ++frame) {
        PcmSample::write(bytes.data() + frame * format.blockAlign, 0, left, format);
        if (format.channels == 2)
            PcmSample::write(bytes.data() + frame * format.blockAlign, 1, right, format);
    }
    return bytes;
}

SquelchSettings plainSettings(int percent) {
    SquelchSettings settings;
    settings.squelchPercent = percent;
    settings.antiClip = false;
    return settings;
}

} // namespace

class SquelchTest : public QObject {
    Q_OBJECT

private slots:
    void levelDecidesWhatIsWritten_data();
    void levelDecidesWhatIsWritten();
    void hangLimitClearsBlockAlignmentBits_data();
    void hangLimitClearsBlockAlignmentBits();
    void closesAfterHangLimitPlusOneQuietFrames();
    void preRollReachesIntoPreviousBlock_data();
    void preRollReachesIntoPreviousBlock();
    void pipIsCountedInFileButNotInTransmission_data();
    void pipIsCountedInFileButNotInTransmission();
    void stopEndsOpenTransmissionWithItsLengthSoFar();
    void transmissionStartTimeIsTheTriggeringFrame();
};

void SquelchTest::levelDecidesWhatIsWritten_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("opens");

    QTest::newRow("0 % opens on silence") << 0 << 1 << 0 << 0 << true;
    QTest::newRow("0 % mono stays shut on negative samples") << 0 << 1 << -5 << 0 << false;
    QTest::newRow("100 % mono never opens") << 100 << 1 << 32767 << 0 << false;
    QTest::newRow("100 % stereo opens on -32768") << 100 << 2 << 0 << -32768 << true;
    QTest::newRow("100 % stereo stays shut at 32767") << 100 << 2 << 32767 << 32767 << false;
    QTest::newRow("negative mono never opens") << 5 << 1 << -30000 << 0 << false;
    QTest::newRow("negative stereo opens by magnitude") << 5 << 2 << -30000 << 0 << true;
    QTest::newRow("just below 5 % stays shut") << 5 << 1 << 1638 << 0 << false;
    QTest::newRow("at 5 % opens") << 5 << 1 << 1639 << 0 << true;
}

void SquelchTest::levelDecidesWhatIsWritten() {
    QFETCH(int, percent);
    QFETCH(int, channels);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, opens);
    const WaveFormat format = WaveFormat::pcm(8000, static_cast<quint16>(channels), 16);
    SquelchRun run(format, plainSettings(percent));
    const QByteArray audio = constantFrames(format, 5000, left, right);
    run.feed(audio);

    QCOMPARE(run.squelch.isOpen(), opens);
    QCOMPARE(run.sink.written, opens ? audio : QByteArray());
    QCOMPARE(run.squelch.elapsedFrames(), 5000);
    QCOMPARE(run.squelch.recordedFrames(), opens ? 5000 : 0);
}

void SquelchTest::hangLimitClearsBlockAlignmentBits_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("hangLimit");

    QTest::newRow("8000 8-bit mono") << 8000 << 1 << 8 << 1000 << 8000;
    QTest::newRow("8001 frames, bit 0 cleared") << 8001 << 1 << 8 << 1000 << 8000;
    QTest::newRow("22050 8-bit stereo, bit 1 cleared") << 22050 << 2 << 8 << 1000 << 22048;
    QTest::newRow("44100 16-bit stereo, bit 2 cleared") << 44100 << 2 << 16 << 1000 << 44096;
    QTest::newRow("below 30 ms counts as 30") << 8000 << 1 << 8 << 10 << 240;
}

void SquelchTest::hangLimitClearsBlockAlignmentBits() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(int, delayMs);
    QFETCH(int, hangLimit);
    ByteSink sink;
    Squelch squelch(WaveFormat::pcm(rate, channels, bits), sink);
    SquelchSettings settings;
    settings.delayMs = delayMs;
    squelch.setSettings(settings);
    squelch.start();
    QCOMPARE(squelch.hangLimit(), hangLimit);
}

void SquelchTest::closesAfterHangLimitPlusOneQuietFrames() {
    const WaveFormat format = WaveFormat::pcm(8000, 1, 8);
    // One loud frame at 3000, then silence: open from 3000 to 3000 + 8001.
    const GeneratedSignal signal(format, 30000, {{3000, 1, GeneratedSignal::Tone}});
    SquelchRun run(format, plainSettings(5));
    run.feed(signal.frames(0, signal.totalFrames()));

    QCOMPARE(run.transmissions.size(), size_t(1));
    QCOMPARE(run.transmissions[0].frames, 1 + 8001);
    QCOMPARE(run.sink.written, signal.frames(3000, 3000 + 1 + 8001));
    QVERIFY(!run.squelch.isOpen());
}

void SquelchTest::preRollReachesIntoPreviousBlock_data() {
    QTest::addColumn<int>("triggerInBlock");
    QTest::newRow("first frame of a block") << 0;
    QTest::newRow("fewer frames in than the pre-roll") << 100;
    QTest::newRow("all of it in the block") << 500;
}

void SquelchTest::preRollReachesIntoPreviousBlock() {
    QFETCH(int, triggerInBlock);
    const WaveFormat format = WaveFormat::pcm(8000, 1, 8);
    const qint64 trigger = RecordBuffer::DataSize + triggerInBlock;
    // Quiet but not silent audio before the trigger, so the pre-roll's source shows.
    const GeneratedSignal signal(
        format, 20000,
        {{1000, 7000, GeneratedSignal::NegativeOnly}, {trigger, 1, GeneratedSignal::Tone}});
    SquelchSettings settings = plainSettings(5);
    settings.antiClip = true;
    settings.delayMs = 100;
    SquelchRun run(format, settings);
    run.feed(signal.frames(0, signal.totalFrames()));

    const int preRoll = run.squelch.preRollFrames();
    QCOMPARE(preRoll, 240);
    QCOMPARE(run.transmissions.size(), size_t(1));
    QCOMPARE(run.transmissions[0].frames, preRoll + 1 + 801);
    QCOMPARE(run.sink.written, signal.frames(trigger - preRoll, trigger + 1 + 801));
}

void SquelchTest::pipIsCountedInFileButNotInTransmission_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("pipFrames");
    QTest::newRow("8000") << 8000 << 400;
    QTest::newRow("11025") << 11025 << 551;
    QTest::newRow("22050") << 22050 << 1102;
    QTest::newRow("32000") << 32000 << 1600;
    QTest::newRow("44100") << 44100 << 2205;
    QTest::newRow("48000") << 48000 << 2400;
}

void SquelchTest::pipIsCountedInFileButNotInTransmission() {
    QFETCH(int, rate);
    QFETCH(int, pipFrames);
    const WaveFormat format = WaveFormat::pcm(rate, 1, 16);
    QCOMPARE(PipTone::frameCount(rate), pipFrames);
    const QByteArray pip = PipTone::frames(format);
    QCOMPARE(pip.size(), pipFrames * 2);
    // Half scale at the quarter cycle of the first period.
    const int quarterCycle = std::max(1, rate / 10000);
    QVERIFY(std::abs(PcmSample::read(pip.constData() + 2 * quarterCycle, 0, format)) > 8000);

    SquelchSettings settings = plainSettings(5);
    settings.pip = true;
    SquelchRun run(format, settings);
    const GeneratedSignal signal(format, rate * 3, {{rate / 2, 10, GeneratedSignal::Tone}});
    run.feed(signal.frames(0, signal.totalFrames()));

    const qint64 hang = run.squelch.hangLimit() + 1;
    QCOMPARE(run.transmissions.size(), size_t(1));
    QCOMPARE(run.transmissions[0].frames, 10 + hang);
    QCOMPARE(run.squelch.recordedFrames(), pipFrames + 10 + hang);
    QVERIFY(run.sink.written.startsWith(pip));
}

void SquelchTest::stopEndsOpenTransmissionWithItsLengthSoFar() {
    const WaveFormat format = WaveFormat::pcm(8000, 1, 8);
    const GeneratedSignal signal(format, 16384, {{100, 16000, GeneratedSignal::Tone}});
    SquelchRun run(format, plainSettings(5));
    run.feed(signal.frames(0, 8192));
    QVERIFY(run.transmissions.empty());

    run.squelch.stop();
    QCOMPARE(run.transmissions.size(), size_t(1));
    QCOMPARE(run.transmissions[0].frames, 8192 - 100);
    QVERIFY(!run.squelch.isOpen());

    // Recording again: the next trigger opens a new transmission at the current position.
    run.squelch.start();
    run.feed(signal.frames(8192, 16384));
    run.squelch.stop();
    QCOMPARE(run.transmissions.size(), size_t(2));
    // The pause left the tone in a quiet half period; the first loud frame is at 8196.
    QCOMPARE(run.transmissions[1].startPosition, 8192 - 100);
    QCOMPARE(run.transmissions[1].frames, 16384 - 8196);
}

void SquelchTest::transmissionStartTimeIsTheTriggeringFrame() {
    const WaveFormat format = WaveFormat::pcm(8000, 1, 8);
    // 12000 frames in: 1.5 s after the first frame.
    const GeneratedSignal signal(format, 40000, {{12000, 8, GeneratedSignal::Tone}});
    SquelchRun run(format, plainSettings(5));
    run.feed(signal.frames(0, signal.totalFrames()));
    QCOMPARE(run.transmissions.size(), size_t(1));
    QCOMPARE(run.transmissions[0].startTime, run.startTime.addMSecs(1500));
}

QTEST_GUILESS_MAIN(SquelchTest)
#include "test_squelch.moc"
