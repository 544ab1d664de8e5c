#include "NetCounts.h"

#include <QObject>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Yes/no fields hold 0 or 1, but any other non-zero value a tool stored counts as yes.
QString isYes(const QString& field) {
    return QStringLiteral("lower(coalesce(%1, '')) NOT IN ('', '0', 'false', 'no')").arg(field);
}

Result<QSqlQuery> run(const Database& database, const QString& sql) {
    QSqlQuery query(database.connection());
    if (!query.exec(sql) || !query.next()) {
        return Failure(QObject::tr("The counts of the net cannot be read from %1: %2")
                           .arg(database.path(), query.lastError().text()));
    }
    return query;
}
} // namespace

Result<NetCounts> NetCounts::read(const Database& netLog, const Database& inNetTraffic) {
    NetCounts counts;
    // A station is out when its latest check-in says so: one that left and checked in again is
    // back in the net.
    Result<QSqlQuery> log = run(
        netLog, QStringLiteral("SELECT count(DISTINCT upper(\"callsign\")), count(*), "
                               "(SELECT count(*) FROM \"net\" AS latest WHERE %1 AND "
                               "latest.\"recno\" = (SELECT max(\"recno\") FROM \"net\" AS later "
                               "WHERE upper(later.\"callsign\") = upper(latest.\"callsign\"))) "
                               "FROM \"net\"")
                    .arg(isYes(QStringLiteral("latest.\"out\""))));
    if (!log.ok()) {
        return *log.failure();
    }
    counts.stations = log.value().value(0).toInt();
    counts.checkIns = log.value().value(1).toInt();
    counts.stationsOut = log.value().value(2).toInt();
    if (!inNetTraffic.isOpen()) {
        return counts;
    }
    // "traffic#" is the count as typed; its leading number is what Add Record stored it for.
    Result<QSqlQuery> traffic =
        run(inNetTraffic,
            QStringLiteral("SELECT coalesce(sum(CASE WHEN %1 THEN 0 ELSE CAST(\"traffic#\" AS "
                           "INTEGER) END), 0), coalesce(sum(CASE WHEN %1 THEN CAST(\"traffic#\" "
                           "AS INTEGER) ELSE 0 END), 0) FROM \"query1\"")
                .arg(isYes(QStringLiteral("\"passed\""))));
    if (!traffic.ok()) {
        return *traffic.failure();
    }
    counts.traffic = Traffic{traffic.value().value(0).toInt(), traffic.value().value(1).toInt()};
    return counts;
}

QString NetCounts::text() const {
    QString shown = QObject::tr("Check-ins: %1 stations, %2 total   Out: %3")
                        .arg(stations)
                        .arg(checkIns)
                        .arg(stationsOut);
    if (traffic) {
        shown +=
            QObject::tr("   Traffic: %1 held, %2 passed").arg(traffic->held).arg(traffic->passed);
    }
    return shown;
}
