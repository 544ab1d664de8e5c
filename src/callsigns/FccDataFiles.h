#pragma once

#include "shell/Result.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

// The .dat files of an FCC licence download, read line by line from the zip archive itself
// (l_amat.zip, through libzip) or from a folder it was unpacked into. File names are matched
// ignoring case. Lines end with LF or CR LF; the line handed on has no line end.
// Used on one thread.
class FccDataFiles {
public:
    // Called for every line with its number (from 1); false stops the reading.
    using LineHandler = std::function<bool(QByteArrayView line, qint64 lineNumber)>;
    // Called after each block read with the bytes read of the file so far; false stops.
    using BlockHandler = std::function<bool(qint64 bytesRead)>;

    ~FccDataFiles();
    FccDataFiles(const FccDataFiles&) = delete;
    FccDataFiles& operator=(const FccDataFiles&) = delete;

    // A zip file or a folder; a failure names the path and why.
    static Result<std::unique_ptr<FccDataFiles>> open(const QString& path);

    // The uncompressed size of a file; 0 when it is not there.
    qint64 sizeOf(const QString& fileName) const;
    // Reads the file through; true when read to its end, false when a handler stopped it.
    Result<bool> readLines(const QString& fileName, const LineHandler& onLine,
                           const BlockHandler& onBlock);

private:
    class Source;
    class FolderSource;
    class ZipSource;
    explicit FccDataFiles(std::unique_ptr<Source> source);
    std::unique_ptr<Source> m_source;
};
