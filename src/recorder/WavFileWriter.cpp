#include "WavFileWriter.h"

#include "StagingBuffer.h"

#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

} // namespace

WavFileWriter::~WavFileWriter() {
    if (file.isOpen())
        finish();
}

bool WavFileWriter::open(const QString& path, const WaveFormat& outputFormat,
                         std::unique_ptr<AudioEncoder> newEncoder) {
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        error = QStringLiteral("Can't open output file: '%1'").arg(path);
        return false;
    }
    output = outputFormat;
    encoder = std::move(newEncoder);
    dataSize = 0;
    padBytes = 0;
    failed = false;
    const QByteArray formatBytes = output.toBytes();
    QByteArray header;
    header += "RIFF" + littleEndian32(0) + "WAVE";
    header += "fmt " + littleEndian32(static_cast<quint32>(formatBytes.size())) + formatBytes;
    header += "data" + littleEndian32(0);
    file.write(header);
    checkpoint();
    return true;
}

qint64 WavFileWriter::headerBytes() const {
    return 12 + 8 + output.toBytes().size() + 8;
}

void WavFileWriter::write(const char* data, qint64 bytes) {
    if (!encoder) {
        writeData(data, bytes);
        return;
    }
    encoded.clear();
    encoder->encode(data, bytes, encoded);
    writeData(encoded.constData(), encoded.size());
}

void WavFileWriter::writeData(const char* data, qint64 bytes) {
    if (bytes == 0 || !file.isOpen())
        return;
    const qint64 written = file.write(data, bytes);
    // Only what reached the file counts, so the sizes never claim missing audio.
    if (written > 0)
        dataSize += written;
    if (written != bytes)
        failed = true;
}

bool WavFileWriter::nearSizeLimit() const {
    // A staged block converted never grows beyond twice its size.
    return headerBytes() + dataSize + 4 * StagingBuffer::Capacity + 1 > MaximumFileBytes;
}

void WavFileWriter::checkpoint() {
    if (!file.isOpen())
        return;
    const qint64 end = headerBytes() + dataSize + padBytes;
    file.seek(4);
    file.write(littleEndian32(static_cast<quint32>(end - 8)));
    file.seek(headerBytes() - 4);
    file.write(littleEndian32(static_cast<quint32>(dataSize)));
    file.seek(end);
#ifdef Q_OS_UNIX
    ::fdatasync(file.handle());
#endif
}

void WavFileWriter::finish() {
    if (!file.isOpen())
        return;
    if (encoder) {
        encoded.clear();
        encoder->finish(encoded);
        writeData(encoded.constData(), encoded.size());
    }
    // Chunks are padded to an even length; the pad byte is not part of the data size.
    if (dataSize % 2 != 0 && file.write("\0", 1) == 1)
        padBytes = 1;
    checkpoint();
    file.close();
    encoder.reset();
}
