#include "WaveFile.h"

#include "shell/WholeFile.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;

Failure invalid(const QString& path, const QString& reason) {
    return Failure(QStringLiteral("%1 is not a WAV file this program reads: %2").arg(path, reason));
}

float sampleAt(const char* data, int bytes, bool isFloat) {
    if (isFloat) {
        float value;
        std::memcpy(&value, data, sizeof value);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (bytes) {
    case 1:
        return (static_cast<quint8>(data[0]) - 128) / 128.0f;
    case 2:
        return qFromLittleEndian<qint16>(data) / 32768.0f;
    case 3: {
        const qint32 value =
            static_cast<qint32>(static_cast<quint32>(static_cast<quint8>(data[0])) << 8 |
                                static_cast<quint32>(static_cast<quint8>(data[1])) << 16 |
                                static_cast<quint32>(static_cast<quint8>(data[2])) << 24);
        return static_cast<float>(value / 2147483648.0);
    }
    default:
        return static_cast<float>(qFromLittleEndian<qint32>(data) / 2147483648.0);
    }
}

} // namespace

Result<WaveFile::Audio> WaveFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString()));
    const QByteArray header = file.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return invalid(path, QStringLiteral("no RIFF WAVE header"));
    quint16 format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    bool haveFormat = false;
    while (!file.atEnd()) {
        const QByteArray chunkHeader = file.read(8);
        if (chunkHeader.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunkHeader.constData() + 4);
        const QByteArray id = chunkHeader.left(4);
        if (id == "fmt ") {
            const QByteArray chunk = file.read(size);
            if (chunk.size() < 16 || static_cast<quint32>(chunk.size()) != size)
                return invalid(path, QStringLiteral("short format chunk"));
            format = qFromLittleEndian<quint16>(chunk.constData());
            channels = qFromLittleEndian<quint16>(chunk.constData() + 2);
            sampleRate = static_cast<int>(qFromLittleEndian<quint32>(chunk.constData() + 4));
            bits = qFromLittleEndian<quint16>(chunk.constData() + 14);
            if (format == FormatExtensible && chunk.size() >= 26)
                format = qFromLittleEndian<quint16>(chunk.constData() + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return invalid(path, QStringLiteral("audio before its format"));
            const bool isFloat = format == FormatFloat && bits == 32;
            if ((format != FormatPcm && !isFloat) || channels < 1 || channels > 16 ||
                sampleRate < 1000 || sampleRate > 384000 ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return invalid(path, QStringLiteral("not 8 to 32-bit PCM at a usable rate"));
            const QByteArray data = file.read(size);
            const int bytes = bits / 8;
            const int frameBytes = bytes * channels;
            Audio audio;
            audio.sampleRate = sampleRate;
            const qsizetype frames = data.size() / frameBytes;
            audio.samples.reserve(static_cast<std::size_t>(frames));
            for (qsizetype frame = 0; frame < frames; ++frame) {
                float sum = 0.0f;
                for (int channel = 0; channel < channels; ++channel)
                    sum += sampleAt(data.constData() + frame * frameBytes + channel * bytes, bytes,
                                    isFloat);
                audio.samples.push_back(sum / static_cast<float>(channels));
            }
            return audio;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            break;
        }
        if ((size & 1) != 0 && id == "fmt ")
            file.read(1);
    }
    return invalid(path, QStringLiteral("no audio"));
}

Result<> WaveFile::write(const QString& path, const std::vector<float>& samples, int sampleRate) {
    QByteArray data;
    data.resize(static_cast<qsizetype>(samples.size() * 2));
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const auto value =
            static_cast<qint16>(std::lround(std::clamp(samples[index], -1.0f, 1.0f) * 32767.0f));
        qToLittleEndian<qint16>(value, data.data() + index * 2);
    }
    QByteArray header(44, '\0');
    const auto put32 = [&](int offset, quint32 value) {
        qToLittleEndian<quint32>(value, header.data() + offset);
    };
    const auto put16 = [&](int offset, quint16 value) {
        qToLittleEndian<quint16>(value, header.data() + offset);
    };
    std::memcpy(header.data(), "RIFF", 4);
    put32(4, static_cast<quint32>(36 + data.size()));
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, FormatPcm);
    put16(22, 1);
    put32(24, static_cast<quint32>(sampleRate));
    put32(28, static_cast<quint32>(sampleRate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(header.data() + 36, "data", 4);
    put32(40, static_cast<quint32>(data.size()));
    return WholeFile::write(path, header + data);
}
