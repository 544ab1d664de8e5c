#pragma once

#include <QString>

// Free room on the drive that takes the recording, as a fraction and as the report shown in
// the main window.
class FreeSpace {
public:
    // Free over total bytes of the drive holding path (the working folder when path is
    // empty); 0 when the drive cannot be asked.
    static double fractionFor(const QString& path);
    // Recording time left at the given data rate when the output path is known, else the
    // free percentage.
    static QString reportText(const QString& outputPath, quint32 bytesPerSecond, double fraction);
    static QString hoursText(qint64 freeBytes, quint32 bytesPerSecond);
    static QString percentText(double fraction);
};
