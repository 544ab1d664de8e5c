#include "MasterTable.h"

#include "CallsignIndex.h"
#include "shell/AppFolders.h"

#include <QSqlQuery>
#include <array>

namespace MasterTable {

QString databasePath() {
    return AppFolders::dataFile(QStringLiteral("callmast.mdb"));
}

QString defaultView() {
    return QStringLiteral("qry:callsign:ascending");
}

QString viewForColumn(int column, Qt::SortOrder order) {
    static const std::array<QString, 4> fields{QStringLiteral("callsign"), QStringLiteral("fname"),
                                               QStringLiteral("location"), QStringLiteral("state")};
    if (column < 0 || column >= static_cast<int>(fields.size())) {
        return {};
    }
    return QStringLiteral("qry:%1:%2")
        .arg(fields[column], order == Qt::AscendingOrder ? QStringLiteral("ascending")
                                                         : QStringLiteral("descending"));
}

MasterRecord seedRecord() {
    return {QStringLiteral("N0CALL"), QStringLiteral("Robin Vale"), QStringLiteral("Millhaven"),
            QStringLiteral("NH"), QStringLiteral("Author of Quillrun")};
}

DatabaseResult<bool> isEmpty(const Database& database) {
    QSqlQuery query(database.connection());
    if (!query.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"Callmast\")")) ||
        !query.next()) {
        return DatabaseError(QStringLiteral("The master call-sign table cannot be read."));
    }
    return !query.value(0).toBool();
}

DatabaseError append(const Database& database, const MasterRecord& record, CallsignIndex& index) {
    const DatabaseResult<int> inserted = Database(database).execute(
        QStringLiteral("INSERT INTO \"Callmast\" (callsign, fname, location, state, comments) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {record.callsign, record.fname, record.location, record.state, record.comments});
    if (!inserted.ok()) {
        return inserted.error();
    }
    index.add(record.callsign);
    return {};
}

DatabaseError zap(const Database& database, CallsignIndex& index) {
    Database connection(database);
    DatabaseError outcome = connection.beginTransaction();
    if (outcome.ok()) {
        const DatabaseResult<int> deleted =
            connection.execute(QStringLiteral("DELETE FROM \"Callmast\""));
        outcome = deleted.ok() ? connection.commitTransaction() : deleted.error();
        if (outcome.ok()) {
            index.clear();
        } else {
            connection.rollbackTransaction();
        }
    }
    const DatabaseError blank = append(database, MasterRecord{}, index);
    return outcome.ok() ? blank : outcome;
}

} // namespace MasterTable
