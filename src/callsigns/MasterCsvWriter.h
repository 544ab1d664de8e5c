#pragma once

#include "MasterRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>

// Writes master records as CSV lines: call sign, name and location in double quotes, the state
// bare, the comment in double quotes, joined by commas and ended by CR LF. A quote inside a
// field is doubled, and a state the reader could not read back bare (holding a separator or a
// quote, or with blanks at its ends) is quoted too, so every record reads back as written.
namespace MasterCsvWriter {
enum class Encoding { Windows1252, Utf8 };

// The line of the fields callsign, fname, location, state and comments, given in UTF-8.
// Returns false, appending nothing, when a character has no Windows-1252 byte.
bool appendLine(const std::array<QByteArrayView, 5>& utf8Fields, Encoding encoding,
                QByteArray* bytes);
bool appendLine(const MasterRecord& record, Encoding encoding, QByteArray* bytes);
} // namespace MasterCsvWriter
