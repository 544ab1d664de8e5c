#pragma once

#include "shell/Result.h"

#include <QString>
#include <QStringList>

// Writes NTS text files: Windows-1252, every line ending with CR LF. The file is written beside
// its destination and renamed over it, so a failed write never leaves half a file.
class NtsTextFile {
public:
    struct Written {
        // Some characters have no Windows-1252 byte and were written as "?".
        bool replacedCharacters = false;
    };
    static Result<Written> write(const QString& path, const QStringList& lines);

    // The file's bytes; each character without a Windows-1252 byte becomes one "?".
    static QByteArray encode(const QStringList& lines, bool* replacedCharacters = nullptr);

    static QString replacedCharactersWarning(const QString& path);
};
