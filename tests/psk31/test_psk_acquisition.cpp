#include "AwgnChannel.h"
#include "psk31/PskReceiver.h"
#include "psk31/PskTransmitter.h"

#include <QtTest>
#include <vector>

namespace {

constexpr double Frequency = 1000.0;
// The modem's documented default.
constexpr int DefaultSquelch = 50;
const QByteArray Over = "CQ CQ de N0CALL";

struct Listening {
    PskMode mode;
    int afcLimit;
    int squelch;
};

QByteArray received(const Listening& listening, const std::vector<float>& audio) {
    PskReceiver receiver;
    receiver.setMode(listening.mode);
    receiver.setFrequency(Frequency);
    receiver.setAfcLimit(listening.afcLimit);
    receiver.setSquelchThreshold(listening.squelch);
    QByteArray text;
    receiver.onCharacter = [&](int code) { text.append(static_cast<char>(code)); };
    receiver.process(audio.data(), static_cast<int>(audio.size()));
    receiver.flush();
    return text;
}

} // namespace

class PskAcquisitionTest : public QObject {
    Q_OBJECT

private slots:
    // A second of noise, the over after its preamble, a second of noise: from the first
    // character on, the over is printed, also with the AFC off and a few hertz of tuning error.
    // BPSK31, and QPSK63 after 64 reversals, print exactly the over at the default squelch;
    // QPSK63 after 32 reversals is read with the squelch open, which also prints what it makes of
    // the noise.
    void firstCharacterAfterThePreamble_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("preamble");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("afc");
        for (const PskMode mode : {PskMode::Bpsk31, PskMode::Qpsk63}) {
            for (const int preamble : {32, 64}) {
                const auto row = [&](double offset, int afc) {
                    QTest::addRow("%s, %d reversals, %+g Hz, AFC %d",
                                  mode == PskMode::Bpsk31 ? "BPSK31" : "QPSK63", preamble, offset,
                                  afc)
                        << int(mode) << preamble << offset << afc;
                };
                row(0.0, 0);
                row(5.0, 0);
                row(-5.0, 0);
                row(0.0, 50);
                row(20.0, 50);
                row(-50.0, 50);
                row(50.0, 50);
            }
        }
    }
    void firstCharacterAfterThePreamble() {
        QFETCH(int, mode);
        QFETCH(int, preamble);
        QFETCH(double, offset);
        QFETCH(int, afc);
        const auto pskMode = static_cast<PskMode>(mode);
        PskTransmitter transmitter;
        transmitter.setFrequency(Frequency + offset);
        transmitter.setPreambleSymbols(preamble);
        for (const char code : Over)
            transmitter.queue(static_cast<quint8>(code));
        transmitter.start(pskMode);
        transmitter.finish();
        const std::vector<float> over = transmitter.renderToEnd();
        std::vector<float> audio(PskReceiver::SampleRate, 0.0f);
        audio.insert(audio.end(), over.begin(), over.end());
        audio.resize(audio.size() + PskReceiver::SampleRate, 0.0f);
        // A modest signal: 4 dB below the noise in 2.5 kHz, plainly readable by ear on a waterfall.
        AwgnChannel channel(PskReceiver::SampleRate, static_cast<std::uint32_t>(preamble + afc));
        channel.addNoise(audio, -4.0, AwgnChannel::meanPower(over, 0, over.size()));
        if (pskMode == PskMode::Bpsk31 || preamble == 64) {
            QCOMPARE(received({pskMode, afc, DefaultSquelch}, audio), Over);
        } else {
            const QByteArray text = received({pskMode, afc, 0}, audio);
            QVERIFY2(text.contains(Over), text.constData());
        }
    }

    void noiseAlonePrintsNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("afc");
        QTest::newRow("BPSK31") << int(PskMode::Bpsk31) << 0;
        QTest::newRow("BPSK31, AFC") << int(PskMode::Bpsk31) << 100;
        QTest::newRow("QPSK63") << int(PskMode::Qpsk63) << 0;
        QTest::newRow("QPSK63, AFC") << int(PskMode::Qpsk63) << 100;
        QTest::newRow("BPSK31, fast AFC") << int(PskMode::Bpsk31) << 3000;
    }
    void noiseAlonePrintsNothing() {
        QFETCH(int, mode);
        QFETCH(int, afc);
        std::vector<float> audio(30 * PskReceiver::SampleRate, 0.0f);
        AwgnChannel channel(PskReceiver::SampleRate, static_cast<std::uint32_t>(mode + afc));
        // Noise of the power a full-level signal would have at 0 dB.
        channel.addNoise(audio, 0.0, 0.2);
        QCOMPARE(received({static_cast<PskMode>(mode), afc, DefaultSquelch}, audio), QByteArray());
    }
};

QTEST_GUILESS_MAIN(PskAcquisitionTest)
#include "test_psk_acquisition.moc"
