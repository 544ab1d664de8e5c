#pragma once

#include "shell/Result.h"

#include <QString>

// The running NTS message number in the message-number file, shared by every net and by
// traffic entered outside a net.
class MessageNumbering {
public:
    explicit MessageNumbering(QString filePath);

    // The number the next radiogram is offered.
    qint16 offered() const;

    struct Advance {
        qint16 next = 0;
        // The number stood at the highest the file can hold, so the series starts again at 1.
        bool restarted = false;
    };
    // Reads the number again and stores it plus one.
    Result<Advance> advance() const;

    static QString restartedMessage();

private:
    QString m_filePath;
};
