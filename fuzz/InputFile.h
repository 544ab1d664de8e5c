#pragma once

// For targets whose parser reads a named file: the input, written to a file of that name in a
// folder kept for the run.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// The file's path, or an empty string when it could not be written.
inline QString inputFile(const QString& name, const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        return {};
    }
    return path;
}
