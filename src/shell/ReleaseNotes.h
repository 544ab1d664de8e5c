#pragma once

#include "Result.h"

#include <QString>

// The release notes ("changes.txt", one record of 4096 characters) and the flag file of each
// program version ("<version key>.inf", record 1 one integer, -1 once the notes were shown),
// both in the data folder.
class ReleaseNotes {
public:
    static constexpr int kTextLength = 4096;

    explicit ReleaseNotes(QString dataFolder);

    // The notes without their padding, with line ends as "\n". A missing file is created empty.
    QString text() const;
    // Stores the notes trailing blanks removed, lines ended by CR LF, padded (or cut) to 4096.
    Result<> saveText(const QString& text) const;

    // A missing, empty or unreadable flag file counts as not shown.
    bool wasShown(const QString& versionKey) const;
    Result<> markShown(const QString& versionKey) const;
    QString flagFilePath(const QString& versionKey) const;

private:
    QString m_dataFolder;
};
