#pragma once

#include "MasterRecord.h"

#include <QByteArray>
#include <QString>

// Writes master records as CSV lines: call sign, name and location in double quotes, the state
// bare, the comment in double quotes, joined by commas and ended by CR LF. A quote inside a
// field is doubled, and a state the reader could not read back bare (holding a separator or a
// quote, or with blanks at its ends) is quoted too, so every record reads back as written.
namespace MasterCsvWriter {
QString lineOf(const MasterRecord& record);
// The line in Windows-1252; false (and nothing written) when a character has no byte there.
bool appendWindows1252(const MasterRecord& record, QByteArray* bytes);
void appendUtf8(const MasterRecord& record, QByteArray* bytes);
} // namespace MasterCsvWriter
