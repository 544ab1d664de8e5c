#pragma once

#include "Result.h"

#include <QString>
#include <optional>

// The running NTS message number, one 16-bit integer at offset 0, shared by every net.
class MessageNumberFile {
public:
    explicit MessageNumberFile(QString path);

    // Default location: C:\hammessagenumber.ini on Windows, ~/hammessagenumber.ini elsewhere;
    // QUILLRUN_MSGNUM_FILE overrides both.
    static QString defaultPath();

    qint16 read() const; // missing or empty file: 0
    Result<> write(qint16 number) const;

    // Gives the current number to the caller and stores it plus one. Refused (nothing written,
    // error text set) when the stored number is already 32767.
    struct Advance {
        std::optional<qint16> number;
        QString error;
    };
    Advance takeNext() const;

private:
    QString m_path;
};
