#pragma once

#include "shell/Result.h"

#include <QString>

// A serial line's speed, parity, data bits and stop bits, written as the terminal stores them:
// "9600,n,8,1" (parity one letter, stop bits "1", "1.5" or "2", commas without blanks).
class SerialSettings {
public:
    enum class StopBits { One, OneAndHalf, Two };

    // Parity letters are taken in either case: e (even), o (odd), n (none), m (mark), s (space).
    static Result<SerialSettings> parse(const QString& text);

    // The settings string with the parity letter in lower case.
    QString toString() const;

    qint32 speed() const { return m_speed; }
    char parity() const { return m_parity; }
    int dataBits() const { return m_dataBits; }
    StopBits stopBits() const { return m_stopBits; }
    QString stopBitsText() const;

    bool operator==(const SerialSettings&) const = default;

private:
    qint32 m_speed = 9600;
    char m_parity = 'n';
    int m_dataBits = 8;
    StopBits m_stopBits = StopBits::One;
};
