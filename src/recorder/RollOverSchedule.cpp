#include "RollOverSchedule.h"

#include "RecordingNames.h"

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

namespace {

// The same wall-clock reading in the zone the given time is in.
QDateTime sameZone(QDate date, QTime time, const QDateTime& like) {
    if (like.timeSpec() == Qt::TimeZone)
        return QDateTime(date, time, like.timeZone());
    return QDateTime(date, time, like.timeSpec());
}

} // namespace

QDateTime RollOverSchedule::nextBoundary(Period period, const QDateTime& after) {
    switch (period) {
    case Hourly:
        // Counted from the hour's start in real time, so the hour that repeats when the
        // clocks go back is an hour of its own.
        return after.addMSecs(-(after.time().msecsSinceStartOfDay() % 3600000) + 3600000);
    case Daily:
        return sameZone(after.date().addDays(1), QTime(0, 0), after);
    case Never:
        break;
    }
    return {};
}

QString RollOverSchedule::pathFor(const QString& firstPath, const QDateTime& boundary) {
    const QFileInfo first(firstPath);
    const QString suffix = first.suffix().isEmpty() ? QStringLiteral("WAV") : first.suffix();
    const QString stem = first.dir().filePath(first.completeBaseName() + QLatin1Char('-') +
                                              boundary.toString(QStringLiteral("yyyyMMdd-HHmm")));
    return RecordingNames::unused(stem, suffix);
}
