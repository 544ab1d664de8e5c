#include "ImaAdpcmEncoder.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr int stepSizes[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr int indexChanges[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

} // namespace

ImaAdpcmEncoder::ImaAdpcmEncoder(const WaveFormat& input)
    : AudioEncoder(input, framesPerBlockFor(input)) {
}

int ImaAdpcmEncoder::blockAlignFor(const WaveFormat& input) {
    // The customary block sizes: 256 bytes per channel, more at higher rates.
    return 256 * input.channels * std::max<int>(1, input.samplesPerSecond / 11025);
}

int ImaAdpcmEncoder::framesPerBlockFor(const WaveFormat& input) {
    const int headerBytes = 4 * input.channels;
    return (blockAlignFor(input) - headerBytes) * 8 / (4 * input.channels) + 1;
}

WaveFormat ImaAdpcmEncoder::outputFormat() const {
    WaveFormat format;
    format.formatTag = WaveFormat::ImaAdpcm;
    format.channels = input.channels;
    format.samplesPerSecond = input.samplesPerSecond;
    format.bitsPerSample = 4;
    format.blockAlign = static_cast<quint16>(blockAlignFor(input));
    const int frames = framesPerBlockFor(input);
    format.averageBytesPerSecond = static_cast<quint32>(
        (static_cast<quint64>(format.blockAlign) * input.samplesPerSecond + frames / 2) / frames);
    format.extra.resize(2);
    qToLittleEndian<quint16>(static_cast<quint16>(frames), format.extra.data());
    return format;
}

quint8 ImaAdpcmEncoder::encodeSample(ChannelState& state, int sample) {
    int difference = sample - state.predictor;
    quint8 code = 0;
    if (difference < 0) {
        code = 8;
        difference = -difference;
    }
    int step = stepSizes[state.stepIndex];
    int change = step >> 3;
    if (difference >= step) {
        code |= 4;
        difference -= step;
        change += step;
    }
    step >>= 1;
    if (difference >= step) {
        code |= 2;
        difference -= step;
        change += step;
    }
    step >>= 1;
    if (difference >= step) {
        code |= 1;
        change += step;
    }
    state.predictor = std::clamp(state.predictor + ((code & 8) ? -change : change), -32768, 32767);
    state.stepIndex = std::clamp(state.stepIndex + indexChanges[code & 7], 0, 88);
    return code;
}

void ImaAdpcmEncoder::encodeBlock(const qint16* samples, QByteArray& out) {
    const int channels = input.channels;
    const int frames = framesPerBlockFor(input);
    const qsizetype blockStart = out.size();
    out.resize(blockStart + blockAlignFor(input));
    char* block = out.data() + blockStart;
    for (int channel = 0; channel < channels; ++channel) {
        ChannelState& state = states[channel];
        state.predictor = samples[channel];
        qToLittleEndian<qint16>(samples[channel], block + 4 * channel);
        block[4 * channel + 2] = static_cast<char>(state.stepIndex);
        block[4 * channel + 3] = 0;
    }
    // After the headers, each channel in turn gets 4 bytes holding its next 8 samples.
    char* data = block + 4 * channels;
    for (int group = 1; group < frames; group += 8) {
        for (int channel = 0; channel < channels; ++channel) {
            for (int pair = 0; pair < 4; ++pair) {
                const int first = group + 2 * pair;
                const quint8 low =
                    encodeSample(states[channel], samples[first * channels + channel]);
                const quint8 high =
                    encodeSample(states[channel], samples[(first + 1) * channels + channel]);
                *data++ = static_cast<char>(low | (high << 4));
            }
        }
    }
}
