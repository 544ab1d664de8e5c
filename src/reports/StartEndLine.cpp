#include "StartEndLine.h"

#include "net/NetTimeText.h"

#include <QRegularExpression>

namespace {
// The forms NetTimeText writes, for reading them back.
QString shortDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1String("MMM")) || format.contains(QLatin1String("ddd"))) {
        return QStringLiteral("yyyy-MM-dd");
    }
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

QString timeFormat(const QLocale& locale) {
    static const QRegularExpression zoneName(QStringLiteral("\\s*\\bt+\\b\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat).replace(zoneName, QStringLiteral(" "));
    // The files hold plain blanks where newer locale data has narrow or no-break ones.
    format.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    return format.trimmed();
}

// The text after the prefix: the 10-character date field, then the time field.
QString afterPrefix(const QString& line) {
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
}
} // namespace

QString StartEndLine::label() const {
    const qsizetype colon = m_line.indexOf(u':');
    return colon < 0 ? QString() : m_line.left(colon + 1);
}

QString StartEndLine::value() const {
    const qsizetype colon = m_line.indexOf(u':');
    return colon < 0 ? QString() : m_line.mid(colon + 1);
}

bool StartEndLine::isEnd() const {
    return m_line.startsWith(QLatin1String("End:"));
}

std::optional<QDate> StartEndLine::date(const QLocale& locale) const {
    const QString text = afterPrefix(m_line).left(10).trimmed();
    const QDate date = locale.toDate(text, shortDateFormat(locale));
    if (!date.isValid() || NetTimeText::shortDate(date, locale) != text) {
        return std::nullopt;
    }
    return date;
}

std::optional<QDateTime> StartEndLine::dateTime(const QLocale& locale) const {
    const std::optional<QDate> day = date(locale);
    if (!day) {
        return std::nullopt;
    }
    const QString timeText = afterPrefix(m_line).mid(10).trimmed();
    QTime time = locale.toTime(timeText, timeFormat(locale));
    if (!time.isValid()) {
        time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
    }
    if (!time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(*day, time);
}
