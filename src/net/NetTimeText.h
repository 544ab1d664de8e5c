#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Times and dates as a net writes them into its files and shows them.
namespace NetTimeText {
// The system's short date, always with a four-digit year and at most 10 characters (a format
// with month names falls back to yyyy-MM-dd so the start.net field never cuts a date).
QString shortDate(const QDate& date, const QLocale& locale = QLocale::system());
// The system's time of day with seconds, without a time-zone name.
QString timeOfDay(const QTime& time, const QLocale& locale = QLocale::system());
// "HH:MM:SS", 24-hour, two digits each.
QString twentyFourHour(const QTime& time);
// A start.net line: prefix ("Start: " or "End: "), the date in 10 characters, two blanks, the
// time in 13 characters, cut to 30 characters.
QString startEndLine(const QString& prefix, const QDateTime& localTime,
                     const QLocale& locale = QLocale::system());
// The time a net records (net control changes): 24-hour UTC when the net uses UTC, else the
// system's local time text.
QString netTime(bool useUtc, const QDateTime& utcNow, const QDateTime& localNow);
} // namespace NetTimeText
