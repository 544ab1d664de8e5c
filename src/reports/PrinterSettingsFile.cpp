#include "PrinterSettingsFile.h"

#include "shell/FixedRecordFile.h"

#include <QDir>
#include <QtEndian>

std::optional<QByteArray> PrinterSettingsFile::read() const {
    const FixedRecordFile file(m_path, recordLength);
    if (file.recordCount() < 1) {
        return std::nullopt;
    }
    const std::optional<QByteArray> record = file.readRecord(1);
    if (!record) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(record->constData());
    const qint16 dimensions = qFromLittleEndian<qint16>(bytes);
    const qint32 count = qFromLittleEndian<qint32>(bytes + 2);
    if (dimensions != 1 || count < 0 || count > largestSettings) {
        return std::nullopt;
    }
    return record->mid(10, count);
}

Result<> PrinterSettingsFile::write(const QByteArray& settings) const {
    if (settings.size() > largestSettings) {
        return Failure(QStringLiteral("The page setup (%1 bytes) does not fit %2, which holds at "
                                      "most %3 bytes; it was not saved.")
                           .arg(settings.size())
                           .arg(QDir::toNativeSeparators(m_path))
                           .arg(largestSettings));
    }
    QByteArray record(10, '\0');
    auto* bytes = reinterpret_cast<uchar*>(record.data());
    qToLittleEndian<qint16>(1, bytes);
    qToLittleEndian<qint32>(static_cast<qint32>(settings.size()), bytes + 2);
    qToLittleEndian<qint32>(0, bytes + 6);
    record += settings;
    return FixedRecordFile(m_path, recordLength).writeRecord(1, record);
}
