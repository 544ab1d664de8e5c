#include "psk31/PskReceiver.h"

#include <QtTest>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

// "cq de n0call" in varicode, copied from the published table, each word followed by "00".
const char* const MessageBits = "101111"
                                "00"
                                "110111111"
                                "00"
                                "1"
                                "00"
                                "101101"
                                "00"
                                "11"
                                "00"
                                "1"
                                "00"
                                "1111"
                                "00"
                                "10110111"
                                "00"
                                "101111"
                                "00"
                                "1011"
                                "00"
                                "11011"
                                "00"
                                "11011"
                                "00";

// Written from the published description, not with the modem's transmitter: each symbol is a
// sin-squared pulse two symbols long on the carrier, and neighbouring pulses overlap by half.
std::vector<float> generate(bool quadrature, double frequency) {
    constexpr int SampleRate = 8000;
    const int symbolSamples = quadrature ? 128 : 256;
    std::vector<int> bits(48, 0); // idle reversals
    for (const char* bit = MessageBits; *bit != '\0'; ++bit)
        bits.push_back(*bit == '1' ? 1 : 0);
    bits.insert(bits.end(), 48, 1);

    std::vector<std::complex<double>> symbols;
    std::complex<double> phase(1.0, 0.0);
    unsigned shiftRegister = 0;
    for (const int bit : bits) {
        if (quadrature) {
            // K=5 code, generators 0x19 and 0x17 on the inverted bits; the pair of parities
            // gives the phase step in quarter turns.
            shiftRegister = ((shiftRegister << 1) | static_cast<unsigned>(bit)) & 0x1F;
            const unsigned inverted = ~shiftRegister & 0x1F;
            const int quarters = ((std::popcount(inverted & 0x19u) & 1) << 1) |
                                 (std::popcount(inverted & 0x17u) & 1);
            phase *= std::polar(1.0, quarters * std::numbers::pi / 2.0);
        } else if (bit == 0) {
            phase = -phase;
        }
        symbols.push_back(phase);
    }
    std::vector<float> audio((symbols.size() + 1) * static_cast<std::size_t>(symbolSamples) +
                             SampleRate);
    for (std::size_t index = 0; index < symbols.size(); ++index) {
        for (int sample = 0; sample < 2 * symbolSamples; ++sample) {
            const std::size_t at =
                index * static_cast<std::size_t>(symbolSamples) + static_cast<std::size_t>(sample);
            const double pulse =
                std::pow(std::sin(std::numbers::pi * sample / (2.0 * symbolSamples)), 2);
            const double time = static_cast<double>(at) / SampleRate;
            const std::complex<double> carrier =
                std::polar(1.0, 2.0 * std::numbers::pi * frequency * time);
            audio[at] += static_cast<float>(0.4 * pulse * (symbols[index] * carrier).real());
        }
    }
    return audio;
}

} // namespace

class PskGeneratorTest : public QObject {
    Q_OBJECT

private slots:
    void decodesAnIndependentSignal_data() {
        QTest::addColumn<bool>("quadrature");
        QTest::addColumn<double>("frequency");
        QTest::newRow("BPSK31 at 1234 Hz") << false << 1234.0;
        QTest::newRow("QPSK63 at 777 Hz") << true << 777.0;
    }
    void decodesAnIndependentSignal() {
        QFETCH(bool, quadrature);
        QFETCH(double, frequency);
        const std::vector<float> audio = generate(quadrature, frequency);
        PskReceiver receiver;
        receiver.setMode(quadrature ? PskMode::Qpsk63 : PskMode::Bpsk31);
        receiver.setFrequency(frequency);
        QByteArray text;
        receiver.onCharacter = [&](int code) { text.append(static_cast<char>(code)); };
        receiver.process(audio.data(), static_cast<int>(audio.size()));
        QVERIFY2(text.contains("cq de n0call"), text.constData());
    }
};

QTEST_GUILESS_MAIN(PskGeneratorTest)
#include "test_psk_generator.moc"
