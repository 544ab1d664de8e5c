#pragma once

#include "shell/Database.h"
#include "shell/Result.h"

// The key field of the radiogram table.
inline const QString kRadiogramKeyField = QStringLiteral("messageid");

// The numbered changes a Traffic.mdb made by an earlier version needs; the shipped
// data/schema/traffic.sql already holds them all.
class TrafficSchema {
public:
    // Applies the changes the file has not had yet; the failure names the file.
    [[nodiscard]] static Result<> upgrade(Database& database, const QString& databasePath);
};
