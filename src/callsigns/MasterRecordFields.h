#pragma once

#include "shell/Database.h"
#include "shell/Result.h"

#include <QStringList>
#include <optional>

// Whole master records by call sign, field by field, for peers on the network that ask for a
// station's record.
namespace MasterRecordFields {
// The given fields (names of our own vocabulary) of the first record whose call sign equals
// callsign, taken literally and without regard to case; nullopt when no record has it.
Result<std::optional<QStringList>> find(const Database& database, const QString& callsign,
                                        const QStringList& fieldNames);
} // namespace MasterRecordFields
