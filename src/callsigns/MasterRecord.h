#pragma once

#include <QString>

// The fields of a master call-sign record that the maintenance window, its CSV files and the
// check-in entry use; the flag and contact fields are left to the table's defaults.
struct MasterRecord {
    QString callsign;
    QString fname;
    QString location;
    QString state;
    QString comments;

    friend bool operator==(const MasterRecord&, const MasterRecord&) = default;
};
