#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Numbers typed into the PSK31 preferences, read as the record's 16-bit fields can hold them.
class LeadingNumber {
public:
    // The number the text starts with: blanks are skipped, then an optional sign, digits, a
    // decimal part and an exponent; reading stops at the first other character. 0 when the text
    // starts with no number.
    static double of(const QString& text);
    // The number at the start of text rounded to whole, halves to even; nothing when it lies
    // outside -32768..32767.
    static std::optional<qint16> roundedField(const QString& text);
    // The text as one whole number and nothing else (blanks around it allowed); nothing when it is
    // not one or lies outside -32768..32767.
    static std::optional<qint16> wholeField(const QString& text);
};
