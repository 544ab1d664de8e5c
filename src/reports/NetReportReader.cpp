#include "NetReportReader.h"

#include "net/NetStore.h"
#include "shell/AppFolders.h"
#include "shell/Database.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString text(const QSqlQuery& query, int column) {
    return query.value(column).toString();
}

bool yes(const QSqlQuery& query, int column) {
    return query.value(column).toInt() != 0;
}

// Every row of the query, each made into a record; a missing file has none.
template <typename Row, typename MakeRow>
Result<QList<Row>> readRows(const QString& path, const QString& sql, MakeRow makeRow) {
    if (!QFileInfo::exists(path)) {
        return QList<Row>();
    }
    const Result<Database> opened = Database::openFile(path);
    if (!opened.ok()) {
        return *opened.failure();
    }
    QSqlQuery query(opened.value().connection());
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        return Failure(QStringLiteral("The net's records in \"%1\" cannot be read: %2")
                           .arg(QDir::toNativeSeparators(path), query.lastError().text()));
    }
    QList<Row> rows;
    while (query.next()) {
        rows.append(makeRow(query));
    }
    return rows;
}

Result<QList<RadiogramRecord>> readRadiograms(const QString& path) {
    return readRows<RadiogramRecord>(
        path,
        QStringLiteral("SELECT originmessagenumber, precedence, sendingstation, toname, tocity, "
                       "recdate, rectime, sent, sentdate, senttime, sentto FROM trafficpassed "
                       "ORDER BY messageid"),
        [](const QSqlQuery& query) {
            return RadiogramRecord{text(query, 0), text(query, 1),        text(query, 2),
                                   text(query, 3), text(query, 4),        text(query, 5),
                                   text(query, 6), yes(query, 7) ? 1 : 0, text(query, 8),
                                   text(query, 9), text(query, 10)};
        });
}

void readStationComments(const NetStore& store, QList<CheckInRecord>& checkIns) {
    for (CheckInRecord& checkIn : checkIns) {
        if (!checkIn.callsign.trimmed().isEmpty()) {
            checkIn.stationComment = store.stationComment(checkIn.callsign);
        }
    }
}
} // namespace

namespace NetReportReader {

Result<NetReportData> read(const QString& netFolder, const SharedState& shared) {
    NetReportData net;
    net.netName = NetNameOf(netFolder);
    net.frequency = shared.NetFrequency;
    net.useUtc = shared.useUtc();
    net.timeZoneLabel = shared.TimeZoneLabel;
    net.currentNetControl = shared.CurrentNcs.callsign;
    QStringList preparer{shared.Settings.callsign.trimmed(), shared.Settings.name.trimmed()};
    preparer.removeAll(QString());
    net.preparedBy = preparer.join(QStringLiteral(" - "));
    net.preparedAt = shared.clock().utcNow();

    Result<std::shared_ptr<NetStore>> opened = NetStore::ofFolder(netFolder);
    if (!opened.ok()) {
        return *opened.failure();
    }
    const NetStore& store = *opened.value();
    net.startLines = store.startEndLines();
    for (const NetControlRecord& record : store.netControls()) {
        net.netControls.append({record.callsign, record.time});
    }
    net.netComment = store.netComment().value_or(QString());

    Result<QList<CheckInRecord>> checkIns = store.checkIns();
    if (!checkIns) {
        return *checkIns.failure();
    }
    net.checkIns = std::move(checkIns).value();
    readStationComments(store, net.checkIns);

    Result<QList<InNetTrafficRecord>> traffic = store.inNetTraffic();
    if (!traffic) {
        return *traffic.failure();
    }
    net.traffic = std::move(traffic).value();

    Result<QList<RadiogramRecord>> radiograms =
        readRadiograms(AppFolders::dataFile(QStringLiteral("Traffic.mdb")));
    // The radiograms only add to the ICS 309 log, which says when they could not be read.
    if (radiograms) {
        net.radiograms = std::move(radiograms).value();
    } else {
        net.radiogramProblem = radiograms.errorMessage();
    }
    return net;
}

} // namespace NetReportReader
