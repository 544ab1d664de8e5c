#pragma once

#include "shell/Result.h"

#include <QByteArray>
#include <QString>
#include <optional>

// printer.dat in the data folder: record 1 (of 4096 bytes) holds the print settings as one
// byte array in the record-file array form: a 16-bit count of dimensions (1), a 32-bit
// element count, a 32-bit lower bound, then the bytes; little-endian.
class PrinterSettingsFile {
public:
    static constexpr int recordLength = 4096;
    static constexpr int largestSettings = recordLength - 10;

    explicit PrinterSettingsFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // The saved settings; nothing when the file is missing, empty or its record is not one
    // array of 0 to 4086 bytes.
    std::optional<QByteArray> read() const;
    // Refused, writing nothing, when the settings would not fit the record.
    Result<> write(const QByteArray& settings) const;

private:
    QString m_path;
};
