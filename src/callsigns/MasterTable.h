#pragma once

#include "MasterRecord.h"
#include "shell/Database.h"

#include <QString>

class CallsignIndex;

// The master call-sign table of callmast.mdb, its saved views and the whole-table steps of the
// maintenance window. Every change made here is reported to the index given.
namespace MasterTable {
QString databasePath(); // callmast.mdb in the data folder
QString defaultView();  // "qry:callsign:ascending"
// The saved view that sorts by a grid column (0 call sign, 1 name, 2 location, 3 state);
// empty for any other column.
QString viewForColumn(int column, Qt::SortOrder order);
// The record an import puts into an empty table before the file's records.
MasterRecord seedRecord();

DatabaseResult<bool> isEmpty(const Database& database);
DatabaseError append(const Database& database, const MasterRecord& record, CallsignIndex& index);
// Deletes every record in one transaction (all or nothing), then appends one blank record,
// as a fresh database has, whatever the deletion's outcome.
DatabaseError zap(const Database& database, CallsignIndex& index);
} // namespace MasterTable
