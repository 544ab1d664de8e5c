#include "TrafficCallsigns.h"

#include "callsigns/MasterCallsignStore.h"
#include "callsigns/MasterTable.h"
#include "shell/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace TrafficCallsigns {

std::shared_ptr<MasterCallsignStore> masterStore() {
    return MasterCallsignStore::shared(MasterTable::databasePath()).valueOr(nullptr);
}

QStringList masterMatching(MasterCallsignStore* master, const QString& text) {
    return master != nullptr ? master->callsignsContaining(text, kListLimit).valueOr({})
                             : QStringList();
}

Result<QStringList> netCheckIns(const QString& netFolder) {
    const Result<Database> opened = Database::openFile(netFolder + QStringLiteral("net.mdb"));
    if (!opened.ok()) {
        return *opened.failure();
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
