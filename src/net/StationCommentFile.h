#pragma once

#include "shell/Result.h"

#include <QDateTime>
#include <QString>

// A station's comment log in a net folder: one record of 20000 characters, named after the
// call sign in capitals with ".cmt" behind it. The name keeps only ASCII letters and digits of
// the call sign; every other character (the "/" of W1AW/M, path separators, dots, blanks)
// becomes "-", so the file always lies directly in the net folder.
class StationCommentFile {
public:
    static constexpr int recordLength = 20000;

    StationCommentFile(const QString& netFolder, const QString& callsign);

    static QString fileNameFor(const QString& callsign);
    QString path() const { return m_path; }

    // The saved text without trailing blanks. A missing file is first created holding ".";
    // an empty file reads as empty text.
    QString read() const;
    // Stores the text, trailing blanks removed, blank-padded or cut to the record length.
    Result<> write(const QString& text) const;

    // "12/13/2026 - 23:05:07(UTC)" when the net uses UTC; else the local short date, " -", the
    // local time and "(LOCAL)", cut to 30 characters.
    static QString stamp(bool useUtc, const QDateTime& utcNow, const QDateTime& localNow);
    // The saved text, a new line, the stamp and ": ", so the operator writes on a stamped line.
    static QString openingText(const QString& savedText, const QString& stamp);

private:
    QString m_path;
};
