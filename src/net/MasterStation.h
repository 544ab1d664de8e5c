#pragma once

#include <QString>

// The fields of a master call-sign record that a check-in uses.
struct MasterStation {
    QString callsign;
    QString name; // fname
    QString location;
    QString state;
    QString comments;
};
