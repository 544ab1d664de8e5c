#pragma once

#include <QDate>
#include <QString>

// What the master database keeps of a station's licence beside its master record (the table
// "CallmastLicence"): operator class, grant and expiry, and the ZIP code of its address.
struct LicenceDetails {
    QString callsign;
    QString operatorClass; // FCC letter: E, A, G, P, T, N; empty for a club
    QDate granted;
    QDate expires;
    QString zip;

    // "General, expires 2031-05" for the check-in hint; "expired" once the date has passed.
    QString hint(const QDate& today) const;

    friend bool operator==(const LicenceDetails&, const LicenceDetails&) = default;
};
