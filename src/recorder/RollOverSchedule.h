#pragma once

#include <QDateTime>
#include <QString>

// Unattended recording: when a new file begins, and what it is called.
class RollOverSchedule {
public:
    // The values are those kept in the settings file.
    enum Period { Never = 0, Hourly = 1, Daily = 2 };

    // The first hour or local midnight after the given time; invalid for Never.
    static QDateTime nextBoundary(Period period, const QDateTime& after);
    // The file begun at boundary: the first file's name with the date and time added, in the
    // first file's folder. When a recording or its log of that name is already there (the
    // hour that repeats when the clocks go back, a clock set back), a number follows.
    static QString pathFor(const QString& firstPath, const QDateTime& boundary);
};
