#include "WavFileWriter.h"

#include "OpenFileLink.h"
#include "StagingBuffer.h"

#include <QDir>
#include <QtEndian>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// The broadcast-wave extension, version 1: description, originator, reference, origination
// date and time, the time reference in samples since midnight, version, UMID and reserved
// bytes; no coding history.
constexpr int broadcastExtensionBytes = 602;
constexpr int originationDateOffset = 256 + 32 + 32;

QByteArray fixedText(const QByteArray& text, int size) {
    QByteArray field = text.left(size);
    field.resize(size, '\0');
    return field;
}

} // namespace

WavFileWriter::~WavFileWriter() {
    if (file.isOpen())
        finish();
}

bool WavFileWriter::open(const QString& path, const WaveFormat& outputFormat,
                         std::unique_ptr<AudioEncoder> newEncoder, ExistingFile existing) {
    file.setFileName(path);
    const QIODevice::OpenMode creation =
        existing == ExistingFile::Replace ? QIODevice::Truncate : QIODevice::NewOnly;
    if (!file.open(QIODevice::WriteOnly | creation | QIODevice::Unbuffered)) {
        error = QStringLiteral("Can't open output file: '%1': %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    output = outputFormat;
    encoder = std::move(newEncoder);
    dataSize = 0;
    padBytes = 0;
    acceptedInput = 0;
    failure.reset();
    const QByteArray formatBytes = output.toBytes();
    QByteArray header;
    header += "RIFF" + littleEndian32(0) + "WAVE";
    if (startTime.isValid())
        header += "bext" + littleEndian32(broadcastExtensionBytes) + broadcastExtension();
    header += "fmt " + littleEndian32(static_cast<quint32>(formatBytes.size())) + formatBytes;
    header += "data" + littleEndian32(0);
    if (file.write(header) != header.size())
        fail(file.errorString());
    checkpoint();
    return true;
}

qint64 WavFileWriter::headerBytes() const {
    const qint64 extension = startTime.isValid() ? 8 + broadcastExtensionBytes : 0;
    return 12 + extension + 8 + output.toBytes().size() + 8;
}

QByteArray WavFileWriter::broadcastExtension() const {
    QByteArray chunk = fixedText("Scanner recording", 256) + fixedText("voxlet", 32) +
                       fixedText(QByteArray(), 32) +
                       startTime.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() +
                       startTime.toString(QStringLiteral("HH:mm:ss")).toLatin1();
    const quint64 samplesSinceMidnight =
        quint64(startTime.time().msecsSinceStartOfDay()) * output.samplesPerSecond / 1000;
    chunk += littleEndian32(static_cast<quint32>(samplesSinceMidnight)) +
             littleEndian32(static_cast<quint32>(samplesSinceMidnight >> 32));
    chunk += QByteArray("\x01\x00", 2);
    chunk.resize(broadcastExtensionBytes, '\0');
    return chunk;
}

void WavFileWriter::setStartTime(const QDateTime& start) {
    if (!file.isOpen()) {
        startTime = start;
        return;
    }
    // A file opened without the chunk keeps its layout.
    if (!startTime.isValid())
        return;
    startTime = start;
    const qint64 end = headerBytes() + dataSize + padBytes;
    const QByteArray timing = broadcastExtension().mid(originationDateOffset, 10 + 8 + 8);
    if (!writeAt(12 + 8 + originationDateOffset, timing))
        fail(file.errorString());
    file.seek(end);
}

void WavFileWriter::write(const char* data, qint64 bytes) {
    if (!encoder) {
        if (writeData(data, bytes))
            acceptedInput += bytes;
        return;
    }
    encoded.clear();
    encoder->encode(data, bytes, encoded);
    if (writeData(encoded.constData(), encoded.size()))
        acceptedInput += bytes;
}

bool WavFileWriter::writeData(const char* data, qint64 bytes) {
    if (bytes == 0)
        return true;
    if (!file.isOpen())
        return false;
    // A short write carries no error; writing the rest either succeeds or tells the cause.
    qint64 written = 0;
    while (written < bytes) {
        const qint64 part = file.write(data + written, bytes - written);
        if (part <= 0)
            break;
        written += part;
    }
    if (written == bytes) {
        dataSize += bytes;
        return true;
    }
    fail(file.errorString());
    // Part of a block on disk would put the audio out of step with the sizes: cut it off.
    const qint64 end = headerBytes() + dataSize;
    file.resize(end);
    file.seek(end);
    return false;
}

void WavFileWriter::fail(const QString& cause) {
    if (!failure)
        failure = QStringLiteral("Can't write WAV file %1: %2")
                      .arg(QDir::toNativeSeparators(file.fileName()), cause);
}

bool WavFileWriter::nearSizeLimit() const {
    // A staged block converted never grows beyond twice its size.
    return headerBytes() + dataSize + 4 * StagingBuffer::Capacity + 1 > MaximumFileBytes;
}

bool WavFileWriter::writeAt(qint64 position, const QByteArray& bytes) {
    return file.seek(position) && file.write(bytes) == bytes.size();
}

void WavFileWriter::checkpoint() {
    if (!file.isOpen())
        return;
    const qint64 end = headerBytes() + dataSize + padBytes;
    const bool sizesWritten =
        writeAt(4, littleEndian32(static_cast<quint32>(end - 8))) &&
        writeAt(headerBytes() - 4, littleEndian32(static_cast<quint32>(dataSize)));
    if (!sizesWritten)
        fail(file.errorString());
    file.seek(end);
#ifdef Q_OS_UNIX
    // A full disk may only show when the data is pushed out.
    if (::fdatasync(file.handle()) != 0)
        fail(qt_error_string(errno));
#endif
}

bool WavFileWriter::cutBackTo(qint64 inputBytes) {
    if (encoder || !file.isOpen() || inputBytes > dataSize)
        return false;
    const qint64 end = headerBytes() + inputBytes;
    if (!file.resize(end) || !file.seek(end))
        return false;
    dataSize = acceptedInput = inputBytes;
    return true;
}

bool WavFileWriter::isIntact() const {
    return OpenFileLink::isIntact(file);
}

std::optional<QString> WavFileWriter::restore() {
    return OpenFileLink::restore(file);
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
