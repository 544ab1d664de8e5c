#include "WaveFormat.h"

#include <QtEndian>

WaveFormat WaveFormat::pcm(quint32 samplesPerSecond, quint16 channels, quint16 bitsPerSample) {
    WaveFormat format;
    format.formatTag = Pcm;
    format.channels = channels;
    format.samplesPerSecond = samplesPerSecond;
    format.bitsPerSample = bitsPerSample;
    format.blockAlign = static_cast<quint16>(bitsPerSample / 8 * channels);
    format.averageBytesPerSecond = samplesPerSecond * format.blockAlign;
    return format;
}

QByteArray WaveFormat::toBytes() const {
    QByteArray bytes(BaseSize, '\0');
    char* out = bytes.data();
    qToLittleEndian<quint16>(formatTag, out);
    qToLittleEndian<quint16>(channels, out + 2);
    qToLittleEndian<quint32>(samplesPerSecond, out + 4);
    qToLittleEndian<quint32>(averageBytesPerSecond, out + 8);
    qToLittleEndian<quint16>(blockAlign, out + 12);
    qToLittleEndian<quint16>(bitsPerSample, out + 14);
    qToLittleEndian<quint16>(static_cast<quint16>(extra.size()), out + 16);
    return bytes + extra;
}
