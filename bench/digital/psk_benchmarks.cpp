// Character error rate against signal-to-noise ratio (2.5 kHz bandwidth) on a calibrated white
// noise channel, with the ideal differential receiver as anchor, and the receiver's speed.
#include "AwgnChannel.h"
#include "CharacterErrors.h"
#include "digital/PskReceiver.h"
#include "digital/PskTransmitter.h"
#include "digital/Resampler.h"
#include "digital/Varicode.h"
#include "digital/VaricodeReader.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

constexpr int MessageCharacters = 5000;
constexpr double Frequency = 1500.0;

// Text as operators send it: mostly lower case and spaces, some capitals and figures.
QByteArray message() {
    static const QByteArray text = [] {
        std::mt19937 generator(31);
        const QByteArray common = "etaoinshrdlucmfwypvbgkjqxz     ";
        const QByteArray rare = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?/";
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        QByteArray result;
        while (result.size() < MessageCharacters) {
            const QByteArray& pool = chance(generator) < 0.85 ? common : rare;
            result.append(
                pool[std::uniform_int_distribution<qsizetype>(0, pool.size() - 1)(generator)]);
        }
        return result;
    }();
    return text;
}

std::vector<float> transmission(PskMode mode, double frequency) {
    PskTransmitter transmitter;
    transmitter.setFrequency(frequency);
    for (const char code : message())
        transmitter.queue(static_cast<quint8>(code));
    transmitter.start(mode);
    transmitter.finish();
    std::vector<float> audio = transmitter.renderToEnd();
    return audio;
}

const std::vector<float>& centredTransmission(PskMode mode) {
    static const std::vector<float> bpsk = transmission(PskMode::Bpsk31, Frequency);
    static const std::vector<float> qpsk = transmission(PskMode::Qpsk63, Frequency);
    return mode == PskMode::Bpsk31 ? bpsk : qpsk;
}

double characterErrorRate(const QByteArray& received) {
    return static_cast<double>(CharacterErrors::editDistance(message(), received)) /
           static_cast<double>(message().size());
}

struct Channel {
    double offsetHertz = 0.0;
    double clockErrorPpm = 0.0;
    int afcLimit = 0;
    ViterbiDecoder::Decisions decisions = ViterbiDecoder::Decisions::Soft;
};

double measuredErrorRate(PskMode mode, double snrDecibels, const Channel& channel) {
    std::vector<float> audio = channel.offsetHertz == 0.0
                                   ? centredTransmission(mode)
                                   : transmission(mode, Frequency + channel.offsetHertz);
    if (channel.clockErrorPpm != 0.0)
        audio = Resampler::convert(audio, PskReceiver::SampleRate,
                                   PskReceiver::SampleRate * (1.0 + channel.clockErrorPpm * 1e-6));
    const double power = AwgnChannel::meanPower(audio, 0, audio.size());
    AwgnChannel noise(PskReceiver::SampleRate, 1234);
    noise.addNoise(audio, snrDecibels, power);
    PskReceiver receiver;
    receiver.setMode(mode);
    receiver.setFrequency(Frequency);
    receiver.setAfcLimit(channel.afcLimit);
    receiver.setDecisions(channel.decisions);
    QByteArray received;
    receiver.onCharacter = [&](int code) { received.append(static_cast<char>(code)); };
    receiver.process(audio.data(), static_cast<int>(audio.size()));
    return characterErrorRate(received);
}

double snrOf(const benchmark::State& state) {
    return state.range(0) / 10.0;
}

void report(benchmark::State& state, double errorRate) {
    state.counters["snr_db"] = snrOf(state);
    state.counters["cer_percent"] = 100.0 * errorRate;
}

void BM_Bpsk31CharacterErrorRate(benchmark::State& state) {
    double rate = 0.0;
    for (auto _ : state)
        rate = measuredErrorRate(PskMode::Bpsk31, snrOf(state), {});
    report(state, rate);
}

// Differential detection of ideal orthogonal symbols with the energy per bit the same signal
// power gives: the bound a differential BPSK31 receiver can reach.
void BM_IdealDifferentialCharacterErrorRate(benchmark::State& state) {
    double rate = 0.0;
    for (auto _ : state) {
        const double bitEnergyOverNoise = std::pow(10.0, snrOf(state) / 10.0) *
                                          AwgnChannel::ReferenceBandwidth /
                                          PskModes::symbolRate(PskMode::Bpsk31);
        std::mt19937 generator(99);
        std::normal_distribution<double> noise(0.0, std::sqrt(0.5 / bitEnergyOverNoise));
        std::complex<double> previous(1.0, 0.0);
        std::complex<double> sent(1.0, 0.0);
        VaricodeReader reader;
        QByteArray received;
        const auto send = [&](bool bit) {
            if (!bit)
                sent = -sent;
            const std::complex<double> now =
                sent + std::complex<double>(noise(generator), noise(generator));
            const int code = reader.push((now * std::conj(previous)).real() > 0.0);
            previous = now;
            if (code >= 0)
                received.append(static_cast<char>(code));
        };
        for (int bit = 0; bit < 32; ++bit)
            send(false);
        for (const char character : message()) {
            const Varicode::Word word = Varicode::encode(static_cast<quint8>(character));
            for (int bit = word.length - 1; bit >= 0; --bit)
                send(((word.bits >> bit) & 1) != 0);
            send(false);
            send(false);
        }
        rate = characterErrorRate(received);
    }
    report(state, rate);
}

void BM_Qpsk63SoftDecisionCharacterErrorRate(benchmark::State& state) {
    double rate = 0.0;
    for (auto _ : state)
        rate = measuredErrorRate(PskMode::Qpsk63, snrOf(state), {});
    report(state, rate);
}

void BM_Qpsk63HardDecisionCharacterErrorRate(benchmark::State& state) {
    double rate = 0.0;
    Channel channel;
    channel.decisions = ViterbiDecoder::Decisions::Hard;
    for (auto _ : state)
        rate = measuredErrorRate(PskMode::Qpsk63, snrOf(state), channel);
    report(state, rate);
}

// Range: SNR in tenths of a decibel, frequency offset in hertz, clock error in ppm.
void BM_Bpsk31OffsetWithAfcCharacterErrorRate(benchmark::State& state) {
    double rate = 0.0;
    Channel channel;
    channel.offsetHertz = static_cast<double>(state.range(1));
    channel.clockErrorPpm = static_cast<double>(state.range(2));
    channel.afcLimit = 100;
    for (auto _ : state)
        rate = measuredErrorRate(PskMode::Bpsk31, snrOf(state), channel);
    report(state, rate);
    state.counters["offset_hz"] = static_cast<double>(state.range(1));
    state.counters["clock_ppm"] = static_cast<double>(state.range(2));
}

void BM_ReceiveSpeed(benchmark::State& state) {
    const auto mode = static_cast<PskMode>(state.range(0));
    std::vector<float> audio = centredTransmission(mode);
    AwgnChannel noise(PskReceiver::SampleRate, 5);
    noise.addNoise(audio, -5.0, AwgnChannel::meanPower(audio, 0, audio.size()));
    for (auto _ : state) {
        PskReceiver receiver;
        receiver.setMode(mode);
        receiver.setFrequency(Frequency);
        receiver.setAfcLimit(100);
        int characters = 0;
        receiver.onCharacter = [&](int) { ++characters; };
        receiver.process(audio.data(), static_cast<int>(audio.size()));
        benchmark::DoNotOptimize(characters);
    }
    const double audioSeconds = static_cast<double>(audio.size()) / PskReceiver::SampleRate;
    state.counters["times_real_time"] = benchmark::Counter(
        audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void snrPoints(benchmark::internal::Benchmark* benchmark, int first, int last, int step) {
    for (int tenths = first; tenths <= last; tenths += step)
        benchmark->Arg(tenths);
    benchmark->Iterations(1)->Unit(benchmark::kSecond);
}

} // namespace

BENCHMARK(BM_Bpsk31CharacterErrorRate)->Apply([](auto* b) { snrPoints(b, -130, -80, 5); });
BENCHMARK(BM_IdealDifferentialCharacterErrorRate)->Apply([](auto* b) {
    snrPoints(b, -130, -80, 5);
});
BENCHMARK(BM_Qpsk63SoftDecisionCharacterErrorRate)->Apply([](auto* b) {
    snrPoints(b, -120, -50, 10);
});
BENCHMARK(BM_Qpsk63HardDecisionCharacterErrorRate)->Apply([](auto* b) {
    snrPoints(b, -120, -50, 10);
});
BENCHMARK(BM_Bpsk31OffsetWithAfcCharacterErrorRate)
    ->Args({-105, 0, 0})
    ->Args({-105, 50, 100})
    ->Args({-105, -50, -100})
    ->Args({-100, 0, 0})
    ->Args({-100, 50, 100})
    ->Args({-100, -50, -100})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ReceiveSpeed)
    ->Arg(int(PskMode::Bpsk31))
    ->Arg(int(PskMode::Qpsk63))
    ->Unit(benchmark::kMillisecond);

