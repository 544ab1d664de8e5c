#include "TrafficCallsigns.h"

#include "callsigns/CallsignIndex.h"
#include "shell/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace TrafficCallsigns {

QStringList masterMatching(const QString& text) {
    return CallsignIndex::master().matching(text, kListLimit);
}

Result<QStringList> netCheckIns(const QString& netFolder) {
    const DatabaseResult<Database> opened =
        Database::openFile(netFolder + QStringLiteral("net.mdb"));
    if (!opened.ok()) {
        return Failure(opened.error().message());
    }
    QSqlQuery query(opened.value().connection());
    if (!query.exec(QStringLiteral(R"(SELECT "callsign" FROM "net" ORDER BY "recno")"))) {
        return Failure(query.lastError().text());
    }
    QStringList callsigns;
    while (query.next()) {
        callsigns << query.value(0).toString();
    }
    return callsigns;
}

} // namespace TrafficCallsigns
