#include "LeadingNumber.h"

#include <cmath>
#include <limits>

namespace {

bool fitsField(double value) {
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

} // namespace

double LeadingNumber::of(const QString& text) {
    QString number;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (const QChar character : text) {
        if (character == QLatin1Char(' ') || character == QLatin1Char('\t'))
            continue;
        const QChar last = number.isEmpty() ? QChar() : number.back();
        if (character.isDigit() && character.unicode() < 128) {
            digits = true;
        } else if ((character == QLatin1Char('+') || character == QLatin1Char('-')) &&
                   (number.isEmpty() || last == QLatin1Char('e'))) {
        } else if (character == QLatin1Char('.') && !point && !exponent) {
            point = true;
        } else if ((character == QLatin1Char('e') || character == QLatin1Char('E')) && digits &&
                   !exponent) {
            exponent = true;
            number.append(QLatin1Char('e'));
            continue;
        } else {
            break;
        }
        number.append(character);
    }
    // An exponent or sign without digits after it adds nothing to the number.
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != QLatin1Char('.'))
        number.chop(1);
    bool read = false;
    const double value = number.toDouble(&read);
    return read && std::isfinite(value) ? value : 0.0;
}

std::optional<qint16> LeadingNumber::roundedField(const QString& text) {
    // rint rounds halves to even in the default rounding mode.
    const double value = std::rint(of(text));
    if (!fitsField(value))
        return std::nullopt;
    return static_cast<qint16>(value);
}

std::optional<qint16> LeadingNumber::wholeField(const QString& text) {
    bool read = false;
    const int value = text.trimmed().toInt(&read);
    if (!read || !fitsField(value))
        return std::nullopt;
    return static_cast<qint16>(value);
}
