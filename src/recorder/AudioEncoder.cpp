#include "AudioEncoder.h"

#include "PcmSample.h"

AudioEncoder::AudioEncoder(const WaveFormat& input, int framesPerBlock)
    : input(input), framesPerBlock(framesPerBlock) {
    pending.reserve(static_cast<size_t>(framesPerBlock) * input.channels);
}

void AudioEncoder::encode(const char* pcm, qint64 bytes, QByteArray& out) {
    const size_t blockSamples = static_cast<size_t>(framesPerBlock) * input.channels;
    const int sampleBytes = input.bytesPerSample();
    // A sample split across two calls waits here for its other byte.
    if (!partialFrame.isEmpty()) {
        while (partialFrame.size() < sampleBytes && bytes > 0) {
            partialFrame.append(*pcm++);
            --bytes;
        }
        if (partialFrame.size() < sampleBytes)
            return;
        pending.push_back(static_cast<qint16>(PcmSample::read(partialFrame.constData(), 0, input)));
        partialFrame.clear();
    }
    while (bytes >= sampleBytes) {
        pending.push_back(static_cast<qint16>(PcmSample::read(pcm, 0, input)));
        pcm += sampleBytes;
        bytes -= sampleBytes;
        if (pending.size() == blockSamples) {
            encodeBlock(pending.data(), out);
            pending.clear();
        }
    }
    partialFrame.append(pcm, bytes);
}

void AudioEncoder::finish(QByteArray& out) {
    partialFrame.clear();
    if (pending.empty())
        return;
    pending.resize(static_cast<size_t>(framesPerBlock) * input.channels, 0);
    encodeBlock(pending.data(), out);
    pending.clear();
}
