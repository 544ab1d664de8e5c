#pragma once

#include "CheckInFlags.h"
#include "TrafficRow.h"

#include <QString>
#include <array>

// What the entry row holds for the check-in being typed.
struct CheckInForm {
    static constexpr int trafficRowCount = 6;

    QString callsign;
    QString name;
    QString location;
    QString state;
    QString options;
    QString masterComment; // the station's comment from the master database
    CheckInFlags flags;
    std::array<TrafficRow, trafficRowCount> trafficRows;
    // Set by every change of the name and after a station was added to the master database;
    // while 0, Add Record takes name, location and state from the master record.
    qint16 nameEdited = 0;
    // Names this check-in until it is stored; a store that can lose an answer (a shared net)
    // finds the check-in already stored under it instead of logging it twice.
    QString entryId;
};
