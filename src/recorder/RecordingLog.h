#pragma once

#include "LogWriteErrorHandler.h"
#include "Transmission.h"

#include <QFile>

// The text log beside a recording: two header lines, then one line per transmission, each
// written unbuffered so a crash keeps every finished line.
class RecordingLog {
public:
    static QString pathFor(const QString& wavPath);
    // True when the log would be the recording itself (a name ending in .LOG, in any case).
    static bool sharesPathWithLog(const QString& wavPath);
    static QString headerText();
    static QString lineFor(const Transmission& transmission);

    explicit RecordingLog(LogWriteErrorHandler* errorHandler = nullptr);

    // Creates or truncates the file and writes the header. False when the operator chose
    // Abort.
    bool start(const QString& path);
    // Appends the line; false when the operator chose Abort.
    bool add(const QString& line);
    void close();
    QString path() const { return file.fileName(); }

private:
    bool writeText(const QString& text);

    LogWriteErrorHandler* errorHandler;
    QFile file;
};
