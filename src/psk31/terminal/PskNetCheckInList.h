#pragma once

#include <QString>
#include <QStringList>

// The stations checked in to a PSK31 net, in alphabetical order with letter case ignored. A
// station that checked out stays listed as "**" & name & "**" until it is removed.
class PskNetCheckInList {
public:
    const QStringList& entries() const { return list; }

    // Adds the station in its alphabetical place unless it is listed already, whatever the
    // letter case; true when added.
    bool add(const QString& station);
    bool contains(const QString& station) const;
    // Marks every entry that is exactly this station; true when one was marked.
    bool markCheckedOut(const QString& station);
    // Removes the first entry with exactly this text; true when one was removed.
    bool remove(const QString& entry);
    void clear() { list.clear(); }

    // The station an entry names: the "**" marks come off an entry of at least four characters
    // that starts and ends with them.
    static QString stationOf(const QString& entry);

private:
    QStringList list;
};
