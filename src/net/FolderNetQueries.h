#pragma once

#include "AnnouncedTraffic.h"
#include "CheckInForm.h"
#include "CheckInRecord.h"
#include "InNetTrafficRecord.h"
#include "NetCounts.h"
#include "PreviousCheckIns.h"
#include "StoredCheckIn.h"
#include "shell/Database.h"
#include "shell/Result.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The statements a folder net runs on its log (net.mdb) and its in-net traffic list
// (nettrfc.mdb); only FolderNetStore calls them. Every outside text is a bound value.
namespace FolderNetQueries {
// The log's fields of a check-in the entry row holds, and the in-net traffic list's fields of an
// announced batch, by field name.
QVariantMap checkInFields(const CheckInForm& form, const QString& logTime);
QVariantMap trafficFields(const AnnouncedTraffic& traffic);

Result<qint64> insertCheckIn(const Database& netLog, const CheckInForm& form,
                             const QString& logTime);
Result<QList<CheckInRecord>> checkIns(const Database& netLog);
Result<QStringList> checkInCallsigns(const Database& netLog);
// Matched literally, ignoring case; nothing when the station has no check-in or the text is blank.
Result<std::optional<PreviousCheckIns>> previousCheckIns(const Database& netLog,
                                                         const QString& callsign);
// The traffic counts only when the in-net traffic list is open.
Result<NetCounts> counts(const Database& netLog, const Database& inNetTraffic);
Result<qint64> recnoAtRow(const Database& netLog, int row);
Result<StoredCheckIn> checkInWithKey(const Database& netLog, qint64 recno);
Result<std::optional<QVariantMap>> firstShelter(const Database& netLog);

Result<> insertTraffic(const Database& inNetTraffic, const AnnouncedTraffic& traffic);
Result<QList<InNetTrafficRecord>> inNetTraffic(const Database& inNetTraffic);

// Every row of a table or view with these fields (names in any case), for copying a net whole.
Result<QList<QVariantMap>> rows(const Database& database, const QString& source,
                                const QStringList& fields);
// Stores the rows as they are, keys included, all or none; afterEachRow may stop the copy.
Result<> copyInRows(Database& database, const QString& table, const QList<QVariantMap>& rows,
                    const std::function<Result<>()>& afterEachRow);
} // namespace FolderNetQueries
