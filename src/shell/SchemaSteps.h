#pragma once

#include "Database.h"
#include "Result.h"

#include <QList>
#include <QStringList>

// Numbered changes of structure (indexes, say) that a database made by an earlier version needs.
// Step n brings a database from PRAGMA user_version n - 1 to n, in one transaction of its own;
// a database made from this version's shipped file is already at the last step. Never change a
// step once released; add the next one.
using SchemaSteps = QList<QStringList>;

// Applies the steps the database has not had yet. A step that fails is rolled back and the
// failure names it with SQLite's cause; the steps before it stay.
[[nodiscard]] Result<> applySchemaSteps(Database& database, const SchemaSteps& steps);
