#pragma once

#include "shell/Database.h"

#include <QSqlError>
#include <QSqlQuery>

// "ok", or what is wrong with the database file.
inline QString integrityOf(const QString& path) {
    const Result<Database> database = Database::openFile(path);
    if (!database.ok()) {
        return database.errorMessage();
    }
    QSqlQuery query(database.value().connection());
    return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
               ? query.value(0).toString()
               : query.lastError().text();
}
