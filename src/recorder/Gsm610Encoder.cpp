#include "Gsm610Encoder.h"

#include <QtEndian>
#include <gsm.h>

std::unique_ptr<Gsm610Encoder> Gsm610Encoder::create(const WaveFormat& input) {
    if (input.channels != 1)
        return nullptr;
    gsm codec = gsm_create();
    if (!codec)
        return nullptr;
    int wav49 = 1;
    gsm_option(codec, GSM_OPT_WAV49, &wav49);
    return std::unique_ptr<Gsm610Encoder>(new Gsm610Encoder(input, codec));
}

Gsm610Encoder::Gsm610Encoder(const WaveFormat& input, gsm_state* codec)
    : AudioEncoder(input, FramesPerBlock), codec(codec) {
}

Gsm610Encoder::~Gsm610Encoder() {
    gsm_destroy(codec);
}

WaveFormat Gsm610Encoder::outputFormat() const {
    WaveFormat format;
    format.formatTag = WaveFormat::Gsm610;
    format.channels = 1;
    format.samplesPerSecond = input.samplesPerSecond;
    format.bitsPerSample = 0;
    format.blockAlign = BytesPerBlock;
    format.averageBytesPerSecond = static_cast<quint32>(
        (static_cast<quint64>(input.samplesPerSecond) * BytesPerBlock + FramesPerBlock / 2) /
        FramesPerBlock);
    format.extra.resize(2);
    qToLittleEndian<quint16>(FramesPerBlock, format.extra.data());
    return format;
}

void Gsm610Encoder::encodeBlock(const qint16* samples, QByteArray& out) {
    gsm_signal frame[FramesPerBlock];
    std::copy(samples, samples + FramesPerBlock, frame);
    const qsizetype blockStart = out.size();
    out.resize(blockStart + BytesPerBlock);
    auto* block = reinterpret_cast<gsm_byte*>(out.data() + blockStart);
    // In the WAV framing the first frame of a pair takes 32 bytes and the second 33.
    gsm_encode(codec, frame, block);
    gsm_encode(codec, frame + 160, block + 32);
}
