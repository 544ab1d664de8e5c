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
    // A row is stored only when its count is above zero.
    bool isAnnounced() const { return countValue() > 0; }
    // The precedence letter without blanks; a null character for the blank item.
    QChar precedence() const;
};
