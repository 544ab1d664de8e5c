#pragma once

#include "NetSession.h"

#include <QString>

// Whether a check-in arriving from elsewhere in the program (PSK31 net control, remote
// check-in) may be logged: only while the net runs, so a net not started, ended or locked
// stays unchanged.
class CheckInRefusal {
public:
    // Empty when the check-in may be logged; else the line the net window shows.
    static QString reasonFor(const QString& callsign, NetSession::State state);
};
