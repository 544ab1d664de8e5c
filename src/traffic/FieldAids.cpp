#include "FieldAids.h"

#include <QLocale>
#include <array>

namespace FieldAids {

QString normalisedPlace(const QString& typed) {
    QString place = typed;
    if (!place.isEmpty()) {
        place[0] = place.at(0).toUpper();
    }
    const qsizetype comma = place.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return place;
    }
    const QString state = place.mid(comma + 2, 2).toUpper();
    if (state.size() < 2 || state.at(1) == QLatin1Char(' ')) {
        return place;
    }
    return place.left(comma) + QStringLiteral(", ") + state;
}

QString timeFiled(const QDateTime& utc) {
    return utc.toUTC().toString(QStringLiteral("HH:mm"));
}

QString dateFiled(const QDateTime& utc) {
    static constexpr std::array<const char*, 12> kMonths = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QDate date = utc.toUTC().date();
    return QLatin1String(kMonths[static_cast<std::size_t>(date.month() - 1)]) + QLatin1Char(' ') +
           QString::number(date.day());
}

QString receivedDate(const QDateTime& local) {
    return QLocale::system().toString(local.date(), QLocale::ShortFormat);
}

QString receivedTime(const QDateTime& local) {
    // The long format names the time zone as well; the record holds the clock time only.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(local.time(), format.trimmed());
}

QString passedTime(const QDateTime& utc) {
    return utc.toUTC().toString(QStringLiteral("HH:mm:ss"));
}

QStringList precedences() {
    return {QStringLiteral("Routine"), QStringLiteral("Emergency"), QStringLiteral("Priority"),
            QStringLiteral("Welfare")};
}

} // namespace FieldAids
