#pragma once

#include "shell/Result.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// The shelter a net serves, as its log database's "shelters" table holds it; shown beside the
// remote check-ins so the operator sees where they come from.
namespace ShelterRecord {
// The first record of net.mdb's "shelters" in netFolder, field name to value; nullopt when the
// table is empty.
Result<std::optional<QVariantMap>> readFirst(const QString& netFolder);
} // namespace ShelterRecord
