// The command line's decode of a ten-minute recording made at 48 kHz: reading the file, the
// change of rate to the modem's 8 kHz and the receiver, on the CPU time of the process.
#include "AwgnChannel.h"
#include "psk31/PskReceiver.h"
#include "psk31/PskTransmitter.h"
#include "psk31/Resampler.h"
#include "psk31/WaveFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int RecordingRate = 48000;
constexpr int RecordingSeconds = 600;
constexpr double Frequency = 1000.0;

std::vector<float> tenMinutesOfText() {
    PskTransmitter transmitter;
    transmitter.setFrequency(Frequency);
    const QByteArray line = "cq cq de n0call n0call pse k\r\n";
    // Ten minutes at about four characters a second, with text to spare.
    for (int lines = 0; lines < 100; ++lines)
        for (const char code : line)
            transmitter.queue(static_cast<quint8>(code));
    transmitter.start(PskMode::Bpsk31);
    transmitter.finish();
    std::vector<float> audio = transmitter.renderToEnd();
    audio.resize(std::size_t{PskReceiver::SampleRate} * RecordingSeconds);
    AwgnChannel(PskReceiver::SampleRate, 7).addNoise(audio, 10.0,
                                                      AwgnChannel::meanPower(audio, 0, audio.size()));
    return Resampler::convert(audio, PskReceiver::SampleRate, RecordingRate).value();
}

void BM_DecodeTenMinutesAt48Kilohertz(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("recording.wav"));
    if (!WaveFile::write(path, tenMinutesOfText(), RecordingRate)) {
        state.SkipWithError("the recording cannot be written");
        return;
    }
    qsizetype characters = 0;
    for (auto _ : state) {
        WaveFile::Audio audio = WaveFile::read(path).value();
        const std::vector<float> modemRate =
            Resampler::convert(audio.samples, audio.sampleRate, PskReceiver::SampleRate).value();
        PskReceiver receiver;
        receiver.setFrequency(Frequency);
        QByteArray text;
        receiver.onCharacter = [&](int code) { text.append(static_cast<char>(code)); };
        receiver.process(modemRate.data(), static_cast<int>(modemRate.size()));
        receiver.flush();
        characters = text.size();
    }
    state.counters["characters"] = static_cast<double>(characters);
}

} // namespace

BENCHMARK(BM_DecodeTenMinutesAt48Kilohertz)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
