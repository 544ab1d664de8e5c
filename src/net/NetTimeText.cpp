#include "NetTimeText.h"

#include <QLocale>
#include <QRegularExpression>

namespace NetTimeText {

QString shortDate(const QDate& date, const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1String("MMM")) || format.contains(QLatin1String("ddd"))) {
        format = QStringLiteral("yyyy-MM-dd");
    } else if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return locale.toString(date, format).left(10);
}

QString timeOfDay(const QTime& time, const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zoneName(QStringLiteral("\\s*\\bt+\\b\\s*"));
    format.replace(zoneName, QStringLiteral(" "));
    // Newer locale data puts narrow or no-break blanks before AM/PM; the files hold plain ones.
    QString text = locale.toString(time, format.trimmed());
    text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    return text;
}

QString twentyFourHour(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString startEndLine(const QString& prefix, const QDateTime& localTime, const QLocale& locale) {
    const QString line = prefix +
                         shortDate(localTime.date(), locale).leftJustified(10, QLatin1Char(' ')) +
                         QStringLiteral("  ") +
                         timeOfDay(localTime.time(), locale).leftJustified(13, QLatin1Char(' '));
    return line.left(30);
}

QString netTime(bool useUtc, const QDateTime& utcNow, const QDateTime& localNow) {
    if (useUtc) {
        return twentyFourHour(utcNow.toUTC().time());
    }
    return timeOfDay(localNow.time());
}

} // namespace NetTimeText
