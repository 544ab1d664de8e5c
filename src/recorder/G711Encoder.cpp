#include "G711Encoder.h"

namespace {

// Index of the first segment end the value does not exceed; 8 past the last.
int segmentOf(int value, const int (&segmentEnds)[8]) {
    for (int segment = 0; segment < 8; ++segment) {
        if (value <= segmentEnds[segment])
            return segment;
    }
    return 8;
}

} // namespace

G711Encoder::G711Encoder(const WaveFormat& input, Law law) : AudioEncoder(input, 1), law(law) {
}

WaveFormat G711Encoder::outputFormat() const {
    WaveFormat format;
    format.formatTag = law == MuLaw ? WaveFormat::MuLaw : WaveFormat::ALaw;
    format.channels = input.channels;
    format.samplesPerSecond = input.samplesPerSecond;
    format.bitsPerSample = 8;
    format.blockAlign = input.channels;
    format.averageBytesPerSecond = input.samplesPerSecond * input.channels;
    return format;
}

quint8 G711Encoder::muLawOf(int sample) {
    static constexpr int segmentEnds[8] = {0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};
    int value = sample >> 2;
    int mask = 0xFF;
    if (value < 0) {
        value = -value;
        mask = 0x7F;
    }
    value = std::min(value, 8159) + 33;
    const int segment = segmentOf(value, segmentEnds);
    if (segment >= 8)
        return static_cast<quint8>(0x7F ^ mask);
    return static_cast<quint8>(((segment << 4) | ((value >> (segment + 1)) & 0xF)) ^ mask);
}

quint8 G711Encoder::aLawOf(int sample) {
    static constexpr int segmentEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
    int value = sample >> 3;
    int mask = 0xD5;
    if (value < 0) {
        value = -value - 1;
        mask = 0x55;
    }
    const int segment = segmentOf(value, segmentEnds);
    if (segment >= 8)
        return static_cast<quint8>(0x7F ^ mask);
    const int shift = segment < 2 ? 1 : segment;
    return static_cast<quint8>(((segment << 4) | ((value >> shift) & 0xF)) ^ mask);
}

void G711Encoder::encodeBlock(const qint16* samples, QByteArray& out) {
    for (int channel = 0; channel < input.channels; ++channel)
        out.append(
            static_cast<char>(law == MuLaw ? muLawOf(samples[channel]) : aLawOf(samples[channel])));
}
