#pragma once

#include "shell/Database.h"
#include "shell/Result.h"

#include <QString>
#include <optional>

// What the net log already holds of one station, so the entry row can say at once that it has
// checked in before. Stations do check in again, so this only informs; it never blocks.
struct PreviousCheckIns {
    QString callsign;
    int count = 0;
    qint64 lastRecno = 0;
    QString lastLogTime; // "HH:MM:SS" as logged

    // The check-ins of the call sign (matched literally, ignoring case) in the table `net`;
    // nullopt when it has none or the text is blank.
    static Result<std::optional<PreviousCheckIns>> find(const Database& netLog,
                                                        const QString& callsign);

    // "W1AW checked in at 19:02 — check-in 14"; with more than one, how many and the last.
    QString hint() const;
};
