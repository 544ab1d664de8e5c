#pragma once

#include <QString>
#include <QTime>
#include <optional>

// Places the times of day a net wrote, one list at a time in the order written (check-ins,
// net control changes), on one line of seconds from the start of the net, so rows of a net
// that runs across midnight keep their order. The first time of a list lies within twelve
// hours either side of the start; each later one is at or after the one before it.
class NetTimeline {
public:
    explicit NetTimeline(QTime start) : m_start(start.msecsSinceStartOfDay() / 1000) {}

    // Seconds after the start of the next time of the list; nothing when unreadable.
    std::optional<qint64> place(const QString& timeText);

    // A time the net wrote: "HH:MM:SS", or the system's local time text ("6:05:00 PM").
    static std::optional<QTime> read(const QString& timeText);
    // The one form reports show times in: 24-hour "HH:MM:SS"; unreadable text as written.
    static QString shown(const QString& timeText);

private:
    qint64 m_start = 0;
    std::optional<qint64> m_previous;
};
