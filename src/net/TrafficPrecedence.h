#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The precedence of announced traffic: the letter of a traffic row, the word and the rank the
// in-net traffic list stores, and the text the traffic-held grid shows for a rank.
struct TrafficPrecedence {
    QString word; // "EMERGENCY", "Priority", "Routine", "Welfare"
    QString rank; // "1" EMERGENCY, "2" Priority, "3" Welfare, "4" Routine

    // E, P, R or W in either case; nothing for any other character.
    static std::optional<TrafficPrecedence> fromLetter(QChar letter);
    // The last E, P, R or W typed into an options box, upper-cased; empty when none.
    static QString lastLetterIn(const QString& optionLetters);
    // What the traffic-held grid shows for a stored rank; other values are shown as stored.
    static QString displayOfRank(const QString& rank);
};
