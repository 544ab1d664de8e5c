#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// A record of start.net: "Start: " or "End: ", the local short date in 10 characters, two
// blanks, the local time in 13 characters.
class StartEndLine {
public:
    explicit StartEndLine(QString line) : m_line(std::move(line)) {}

    // Split at the first colon: the label up to and including it ("Start:") and the rest with
    // its trailing blanks. A line without a colon gives two empty texts.
    QString label() const;
    QString value() const;

    bool isEnd() const;
    // The date (characters 8 to 17 of a start line) read with the locale's short date form.
    std::optional<QDate> date(const QLocale& locale = QLocale::system()) const;
    // The date and the time of the line, read as the net wrote them.
    std::optional<QDateTime> dateTime(const QLocale& locale = QLocale::system()) const;

private:
    QString m_line;
};
