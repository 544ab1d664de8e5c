#pragma once

#include "MasterRecord.h"

#include <QString>

// The names of the master call-sign database: its file, its saved views, and the record an
// import starts an empty table with.
namespace MasterTable {
QString databasePath(); // callmast.mdb in the data folder
QString defaultView();  // "qry:callsign:ascending"
// The saved view that sorts by a grid column (0 call sign, 1 name, 2 location, 3 state);
// empty for any other column.
QString viewForColumn(int column, Qt::SortOrder order);
// The record an import puts into an empty table before the file's records.
MasterRecord seedRecord();

} // namespace MasterTable
