#pragma once

#include <QString>
#include <optional>

// Free room on the drive that takes the recording, as a fraction and as the report shown in
// the main window.
class FreeSpace {
public:
    // Free over total bytes of the drive holding path (the working folder when path is
    // empty); nothing when the drive cannot be asked, which is not the same as a full one.
    static std::optional<double> fractionFor(const QString& path);
    // Recording time left at the given data rate when the output path is known, else the
    // free percentage, else that it is unknown.
    static QString reportText(const QString& outputPath, quint32 bytesPerSecond,
                              std::optional<double> fraction);
    static QString hoursText(qint64 freeBytes, quint32 bytesPerSecond);
    static QString percentText(double fraction);
};
