#pragma once

#include <QChar>
#include <QString>

// The nine option flags of one check-in, as the entry row's check boxes show them.
struct CheckInFlags {
    bool emergency = false; // E
    bool priority = false;  // P
    bool traffic = false;   // R (routine)
    bool welfare = false;   // W
    bool informal = false;  // I
    bool inOut = false;     // O
    bool fixed = false;     // F
    bool mobile = false;    // M
    bool portable = false;  // T

    // Ticks the flag of each option letter in the text, in either case; other characters are
    // ignored and nothing is cleared.
    void tickOptionLetters(const QString& letters);
    // Ticks the traffic flag of a precedence letter (E, P, R, W); false for any other.
    bool tickPrecedence(QChar letter);

    bool hasTrafficFlag() const { return emergency || priority || traffic || welfare; }
    // "1" portable, "2" mobile, "3" fixed, empty when none: portable wins over mobile, mobile
    // over fixed.
    QString stationKindCode() const;

    bool operator==(const CheckInFlags&) const = default;
};
