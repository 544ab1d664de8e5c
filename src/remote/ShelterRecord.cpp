#include "ShelterRecord.h"

#include "shell/Database.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ShelterRecord {

Result<std::optional<QVariantMap>> readFirst(const QString& netFolder) {
    const QString path = QDir(netFolder).filePath(QStringLiteral("net.mdb"));
    const Result<Database> opened = Database::openFile(path);
    if (!opened.ok()) {
        return *opened.failure();
    }
    QSqlQuery query(opened.value().connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM \"shelters\" ORDER BY \"ID\" LIMIT 1"))) {
        return Failure(QStringLiteral("The shelters of %1 cannot be read.")
                           .arg(QDir::toNativeSeparators(path)));
    }
    if (!query.next()) {
        return std::optional<QVariantMap>();
    }
    QVariantMap fields;
    const QSqlRecord record = query.record();
    for (int field = 0; field < record.count(); ++field) {
        fields.insert(record.fieldName(field).toLower(), record.value(field));
    }
    return std::optional<QVariantMap>(fields);
}

} // namespace ShelterRecord
