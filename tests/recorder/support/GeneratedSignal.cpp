#include "GeneratedSignal.h"

#include "recorder/PcmSample.h"

#include <algorithm>
#include <cstring>

namespace {

quint64 mixed(quint64 value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

} // namespace

GeneratedSignal::GeneratedSignal(const WaveFormat& format, qint64 totalFrames,
                                 const QList<Burst>& bursts, int offset)
    : wave(format), total(totalFrames), burstList(bursts), offset(offset) {
}

int GeneratedSignal::sampleOf(const Burst& burst, qint64 frame) const {
    if (burst.kind == NegativeOnly)
        return -Amplitude;
    if (frame == burst.start || frame == burst.last())
        return Amplitude;
    if (burst.kind == Tone) {
        const qint64 halfPeriod = wave.samplesPerSecond / 1000;
        return ((frame - burst.start) / halfPeriod) % 2 == 0 ? Amplitude : -Amplitude;
    }
    // Noise in steps of 256 so that 8-bit data carries it unchanged.
    return (static_cast<int>(mixed(static_cast<quint64>(frame)) % 129) - 64) * 256;
}

QByteArray GeneratedSignal::frames(qint64 first, qint64 end) const {
    QByteArray quietFrame(wave.blockAlign, '\0');
    for (int channel = 0; channel < wave.channels; ++channel)
        PcmSample::write(quietFrame.data(), channel, offset, wave);
    QByteArray bytes;
    if (quietFrame.count(quietFrame.at(0)) == quietFrame.size())
        bytes.fill(quietFrame.at(0), (end - first) * wave.blockAlign);
    else
        bytes = quietFrame.repeated(end - first);
    for (const Burst& burst : burstList) {
        const qint64 from = std::max(first, burst.start);
        const qint64 to = std::min(end, burst.start + burst.length);
        for (qint64 frame = from; frame < to; ++frame) {
            const int value = sampleOf(burst, frame);
            char* frameData = bytes.data() + (frame - first) * wave.blockAlign;
            for (int channel = 0; channel < wave.channels; ++channel) {
                // Mono carries every burst; stereo only on the burst's channels.
                if (wave.channels == 1 || (burst.channels & (1 << channel)))
                    PcmSample::write(frameData, channel, value + offset, wave);
            }
        }
    }
    return bytes;
}

qint64 GeneratedSignal::read(char* data, qint64 maximumBytes) {
    const qint64 count = std::min(total - position, maximumBytes / wave.blockAlign);
    if (count <= 0)
        return 0;
    const QByteArray bytes = frames(position, position + count);
    std::memcpy(data, bytes.constData(), bytes.size());
    position += count;
    return bytes.size();
}
