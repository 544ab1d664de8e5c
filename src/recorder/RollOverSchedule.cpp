#include "RollOverSchedule.h"

#include <QDir>
#include <QFileInfo>

QDateTime RollOverSchedule::nextBoundary(Period period, const QDateTime& after) {
    switch (period) {
    case Hourly:
        return QDateTime(after.date(), QTime(after.time().hour(), 0), after.timeSpec())
            .addSecs(3600);
    case Daily:
        return QDateTime(after.date().addDays(1), QTime(0, 0), after.timeSpec());
    case Never:
        break;
    }
    return {};
}

QString RollOverSchedule::pathFor(const QString& firstPath, const QDateTime& boundary) {
    const QFileInfo first(firstPath);
    const QString suffix = first.suffix().isEmpty() ? QStringLiteral("WAV") : first.suffix();
    return first.dir().filePath(QStringLiteral("%1-%2.%3")
                                    .arg(first.completeBaseName(),
                                         boundary.toString(QStringLiteral("yyyyMMdd-HHmm")),
                                         suffix));
}
