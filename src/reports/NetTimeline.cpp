#include "NetTimeline.h"

#include "net/NetTimeText.h"

#include <QLocale>

namespace {
constexpr qint64 day = 24 * 60 * 60;
} // namespace

std::optional<QTime> NetTimeline::read(const QString& timeText) {
    const QString trimmed = timeText.trimmed();
    for (const QString& format :
         {QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm:ss"), QStringLiteral("h:mm:ss AP"),
          QStringLiteral("h:mm:ss ap"), QStringLiteral("HH:mm"), QStringLiteral("h:mm AP")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid()) {
            return time;
        }
    }
    const QTime local = QLocale::system().toTime(trimmed, QLocale::LongFormat);
    return local.isValid() ? std::optional<QTime>(local) : std::nullopt;
}

QString NetTimeline::shown(const QString& timeText) {
    const std::optional<QTime> time = read(timeText);
    return time ? NetTimeText::twentyFourHour(*time) : timeText.trimmed();
}

std::optional<qint64> NetTimeline::place(const QString& timeText) {
    const std::optional<QTime> time = read(timeText);
    if (!time) {
        return std::nullopt;
    }
    qint64 seconds = time->msecsSinceStartOfDay() / 1000 - m_start;
    if (!m_previous) {
        // Within half a day either side of the start.
        seconds = ((seconds + day / 2) % day + day) % day - day / 2;
    } else {
        // A clock set back a little is no new day.
        while (seconds + 3600 < *m_previous) {
            seconds += day;
        }
    }
    m_previous = seconds;
    return seconds;
}
