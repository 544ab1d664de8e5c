#include "MasterRecordFields.h"

#include <QSqlError>
#include <QSqlQuery>

namespace MasterRecordFields {

Result<std::optional<QStringList>> find(const Database& database, const QString& callsign,
                                        const QStringList& fieldNames) {
    QStringList columns;
    for (const QString& name : fieldNames) {
        columns << Database::quotedName(name);
    }
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM \"Callmast\" WHERE \"callsign\" = ? COLLATE NOCASE "
                       "ORDER BY \"ID\" LIMIT 1")
            .arg(columns.join(QStringLiteral(", "))));
    query.addBindValue(callsign);
    if (!query.exec()) {
        return Failure(QStringLiteral("The master call-sign database cannot be read: %1")
                           .arg(query.lastError().text()));
    }
    if (!query.next()) {
        return std::optional<QStringList>();
    }
    QStringList values;
    for (int field = 0; field < fieldNames.size(); ++field) {
        values << query.value(field).toString();
    }
    return std::optional<QStringList>(values);
}

} // namespace MasterRecordFields
