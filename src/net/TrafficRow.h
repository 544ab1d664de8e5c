#pragma once

#include <QString>

// One row of announced traffic in the entry row: how many radiograms, where to, and the
// precedence letter (" ", "E", "P", "R" or "W").
struct TrafficRow {
    QString count;
    QString destination;
    QString precedenceLetter;

    // The leading number of the count text (blanks before it skipped); 0 when there is none.
    double countValue() const;
    // A row is stored only when its count is above zero and it says where to or how urgent:
    // entering the count box puts "1" there, which alone announces nothing.
    bool isAnnounced() const;
    // The precedence letter without blanks; a null character for the blank item.
    QChar precedence() const;
};
