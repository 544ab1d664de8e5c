#include "AwgnChannel.h"
#include "psk31/PskReceiver.h"
#include "psk31/PskTransmitter.h"

#include <QtTest>
#include <vector>

namespace {

// One transmission of the text, with a second of silence either side.
std::vector<float> transmission(PskMode mode, const QByteArray& text, double frequency,
                                std::size_t& messageStart, std::size_t& messageEnd) {
    PskTransmitter transmitter;
    transmitter.setFrequency(frequency);
    for (const char code : text)
        transmitter.queue(static_cast<quint8>(code));
    transmitter.start(mode);
    transmitter.finish();
    std::vector<float> audio(PskReceiver::SampleRate, 0.0f);
    messageStart = audio.size();
    const std::vector<float> message = transmitter.renderToEnd();
    audio.insert(audio.end(), message.begin(), message.end());
    messageEnd = audio.size();
    audio.resize(audio.size() + PskReceiver::SampleRate, 0.0f);
    return audio;
}

QByteArray received(PskMode mode, const std::vector<float>& audio, double frequency, int afc) {
    PskReceiver receiver;
    receiver.setMode(mode);
    receiver.setFrequency(frequency);
    receiver.setAfcLimit(afc);
    QByteArray text;
    receiver.onCharacter = [&](int code) { text.append(static_cast<char>(code)); };
    receiver.process(audio.data(), static_cast<int>(audio.size()));
    return text;
}

QByteArray allCodes() {
    QByteArray text;
    for (int code = 0; code < 256; ++code)
        text.append(static_cast<char>(code));
    return text;
}

} // namespace

class PskLoopbackTest : public QObject {
    Q_OBJECT

private slots:
    void passesEveryCodeThroughNoise_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("afc");
        QTest::newRow("BPSK31") << int(PskMode::Bpsk31) << 0.0 << 0;
        QTest::newRow("QPSK63") << int(PskMode::Qpsk63) << 0.0 << 0;
        QTest::newRow("BPSK31 40 Hz off, AFC") << int(PskMode::Bpsk31) << 40.0 << 100;
        QTest::newRow("QPSK63 40 Hz off, AFC") << int(PskMode::Qpsk63) << -40.0 << 100;
    }
    void passesEveryCodeThroughNoise() {
        QFETCH(int, mode);
        QFETCH(double, offset);
        QFETCH(int, afc);
        const auto pskMode = static_cast<PskMode>(mode);
        // The text runs behind a few spaces, which the frequency control may spend pulling in; the
        // open squelch also decodes the noise either side.
        const QByteArray text = QByteArray(afc > 0 ? 120 : 0, ' ') + allCodes();
        std::size_t start = 0;
        std::size_t end = 0;
        std::vector<float> audio = transmission(pskMode, text, 1000.0 + offset, start, end);
        AwgnChannel channel(PskReceiver::SampleRate, 7);
        channel.addNoise(audio, 0.0, AwgnChannel::meanPower(audio, start, end));
        const QByteArray decoded = received(pskMode, audio, 1000.0, afc);
        QVERIFY2(decoded.contains(allCodes()), decoded.toHex().constData());
    }
};

QTEST_GUILESS_MAIN(PskLoopbackTest)
#include "test_psk_loopback.moc"
