#include "ReportNumbers.h"

namespace ReportNumbers {

QString counted(qint64 number) {
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

QString item(qint64 number) {
    return counted(number) + QLatin1Char(' ');
}

QString flag(int storedValue) {
    return counted(storedValue != 0 ? 1 : 0);
}

qint64 leadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+')) {
        ++end;
    }
    const qsizetype digitsStart = end;
    // More than 18 digits cannot be a count of radiograms.
    while (end < trimmed.size() && end - digitsStart < 18 && trimmed.at(end).isDigit() &&
           trimmed.at(end).unicode() < 128) {
        ++end;
    }
    if (end == digitsStart) {
        return 0;
    }
    return trimmed.left(end).toLongLong();
}

} // namespace ReportNumbers
