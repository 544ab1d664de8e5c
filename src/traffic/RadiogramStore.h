#pragma once

#include "Radiogram.h"
#include "shell/RecordSource.h"
#include "shell/Result.h"

#include <QString>

// The radiograms of Traffic.mdb: the table trafficpassed, with the views notsent and
// "old traffic" selecting unsent and sent ones. UI thread only.
class RadiogramStore {
public:
    // Traffic.mdb of the data folder.
    static QString defaultPath();

    Result<> open(const QString& databasePath);
    bool isOpen() const;

    // Opens a new, not yet stored radiogram; one already open is discarded.
    Result<> begin();
    bool isBegun() const;
    // Stores the open radiogram with these fields; gives its messageid.
    Result<qint32> store(const Radiogram& radiogram);
    // Discards the open radiogram; nothing is stored.
    void abandon();

    Result<Radiogram> find(qint32 messageId);
    Result<> change(const Radiogram& radiogram); // by its messageId
    Result<> markSent(qint32 messageId, const QString& sentDate, const QString& sentTime,
                      const QString& sentVia, const QString& sentTo);
    Result<> remove(qint32 messageId);
    Result<int> countUnsent();

private:
    Result<> locate(qint32 messageId);
    Result<> writeFields(const Radiogram& radiogram);
    Radiogram currentRadiogram() const;
    // A failed update, naming the database file.
    Failure writeFailure(const Result<>& update) const;

    RecordSource m_table;
};
