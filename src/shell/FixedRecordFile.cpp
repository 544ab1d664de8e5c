#include "FixedRecordFile.h"

#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
bool syncToDisk(QFile& file) {
    if (!file.flush()) {
        return false;
    }
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

QByteArray fittedTo(const QByteArray& bytes, int length) {
    QByteArray fitted = bytes.left(length);
    fitted.append(QByteArray(length - fitted.size(), '\0'));
    return fitted;
}

void makeRoomFor(QByteArray& record, int end) {
    if (record.size() < end) {
        record.append(QByteArray(end - record.size(), '\0'));
    }
}
} // namespace

FixedRecordFile::FixedRecordFile(QString path, int recordLength)
    : m_path(std::move(path)), m_recordLength(recordLength > 0 ? recordLength : 128) {
}

bool FixedRecordFile::ensureExists() const {
    QFile file(m_path);
    if (file.exists()) {
        return true;
    }
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

int FixedRecordFile::recordCount() const {
    const qint64 size = QFileInfo(m_path).size();
    return static_cast<int>((size + m_recordLength - 1) / m_recordLength);
}

std::optional<QByteArray> FixedRecordFile::readRecord(int recordNumber) const {
    if (recordNumber < 1 || !ensureExists()) {
        return std::nullopt;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const qint64 offset = qint64(recordNumber - 1) * m_recordLength;
    if (offset >= file.size() || !file.seek(offset)) {
        return std::nullopt;
    }
    return fittedTo(file.read(m_recordLength), m_recordLength);
}

bool FixedRecordFile::writeRecord(int recordNumber, const QByteArray& record) const {
    if (recordNumber < 1) {
        return false;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    const qint64 oldSize = file.size();
    const qint64 offset = qint64(recordNumber - 1) * m_recordLength;
    // A gap before the record is filled with zeros here rather than left to the file system.
    QByteArray bytes = fittedTo(record, m_recordLength);
    qint64 writeAt = offset;
    if (offset > oldSize) {
        bytes.prepend(QByteArray(offset - oldSize, '\0'));
        writeAt = oldSize;
    }
    const bool written =
        file.seek(writeAt) && file.write(bytes) == bytes.size() && syncToDisk(file);
    if (!written && file.size() > oldSize) {
        file.resize(oldSize);
    }
    return written;
}

int FixedRecordFile::appendRecord(const QByteArray& record) const {
    const int recordNumber = recordCount() + 1;
    return writeRecord(recordNumber, record) ? recordNumber : 0;
}

QString FixedRecordFile::textField(const QByteArray& record, int offset, int width) {
    if (offset < 0 || width <= 0 || offset >= record.size()) {
        return {};
    }
    QByteArray bytes = record.mid(offset, width);
    // Blanks pad a field; zeros are what an unwritten part of a record holds.
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0')) {
        bytes.chop(1);
    }
    return Windows1252::decode(bytes);
}

void FixedRecordFile::setTextField(QByteArray& record, int offset, int width,
                                   const QString& value) {
    if (offset < 0 || width <= 0) {
        return;
    }
    QByteArray bytes = Windows1252::encode(value).left(width);
    bytes.append(QByteArray(width - bytes.size(), ' '));
    makeRoomFor(record, offset + width);
    record.replace(offset, width, bytes);
}

qint16 FixedRecordFile::int16Field(const QByteArray& record, int offset) {
    if (offset < 0 || offset + 2 > record.size()) {
        return 0;
    }
    return qFromLittleEndian<qint16>(record.constData() + offset);
}

void FixedRecordFile::setInt16Field(QByteArray& record, int offset, qint16 value) {
    if (offset < 0) {
        return;
    }
    makeRoomFor(record, offset + 2);
    qToLittleEndian<qint16>(value, record.data() + offset);
}

std::optional<QString> FixedRecordFile::readText(int recordNumber, int width) const {
    const std::optional<QByteArray> record = readRecord(recordNumber);
    if (!record) {
        return std::nullopt;
    }
    return textField(*record, 0, width);
}

bool FixedRecordFile::writeText(int recordNumber, int width, const QString& value) const {
    QByteArray record = readRecord(recordNumber).value_or(QByteArray(m_recordLength, '\0'));
    setTextField(record, 0, width, value);
    return writeRecord(recordNumber, record);
}

std::optional<qint16> FixedRecordFile::readInt16(int recordNumber) const {
    const std::optional<QByteArray> record = readRecord(recordNumber);
    if (!record) {
        return std::nullopt;
    }
    return int16Field(*record, 0);
}

bool FixedRecordFile::writeInt16(int recordNumber, qint16 value) const {
    QByteArray record = readRecord(recordNumber).value_or(QByteArray(m_recordLength, '\0'));
    setInt16Field(record, 0, value);
    return writeRecord(recordNumber, record);
}
