#pragma once

#include "PskSettings.h"
#include "shell/Result.h"

#include <QString>

// "tonewick.ini" in the application folder: record 1 is the PSK31 settings record.
class PskSettingsFile {
public:
    static QString defaultPath();

    explicit PskSettingsFile(QString path = defaultPath());
    const QString& path() const { return filePath; }

    // Reads record 1 into settings; true when the file held any of it. A missing file is created
    // empty and leaves settings as they are. A short file fills only the fields it holds. A file
    // that cannot be read leaves both settings and the file untouched.
    Result<bool> load(PskSettings& settings) const;
    // Writes the whole record to a scratch file that replaces the file only once complete.
    Result<> save(const PskSettings& settings) const;

private:
    QString filePath;
};
