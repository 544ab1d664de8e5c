#pragma once

#include "ExistingFile.h"
#include "LogWriteErrorHandler.h"
#include "Outcome.h"
#include "Transmission.h"

#include <QFile>
#include <optional>

// The text log beside a recording: two header lines, then one line per transmission, each
// written unbuffered so a crash keeps every finished line.
class RecordingLog {
public:
    static QString pathFor(const QString& wavPath);
    // True when the log would be the recording itself (a name ending in .LOG, in any case).
    static bool sharesPathWithLog(const QString& wavPath);
    static QString headerText();
    static QString lineFor(const Transmission& transmission);
    // A line about the recording itself (an input removed), dated like a transmission.
    static QString noteFor(const QDateTime& time, const QString& text);

    explicit RecordingLog(LogWriteErrorHandler* errorHandler = nullptr);

    // Creates the file (replacing one only when told to) and writes the header. A write that
    // fails is put to the error handler; the outcome fails, saying why, only when the operator
    // chose Abort there.
    Outcome start(const QString& path, ExistingFile existing = ExistingFile::Keep);
    // Appends the line; fails as start does.
    Outcome add(const QString& line);
    void close();
    QString path() const { return file.fileName(); }
    bool isOpen() const { return file.isOpen(); }
    bool isIntact() const;
    Outcome restore();

private:
    Outcome writeText(const QString& text);

    LogWriteErrorHandler* errorHandler;
    QFile file;
};
