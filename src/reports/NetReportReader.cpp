#include "NetReportReader.h"

#include "net/StationCommentFile.h"
#include "shell/AppFolders.h"
#include "shell/Database.h"
#include "shell/FixedRecordFile.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"
#include "shell/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {
constexpr int startLineWidth = 30;
constexpr int netControlCallsignWidth = 12;
constexpr int netControlTimeWidth = 30;
constexpr int netCommentLength = 240;

// Bytes never written (a zero-filled tail) read as blanks.
QString fixedText(const QByteArray& record, int offset, int width) {
    QByteArray bytes = record.mid(offset, width);
    bytes.replace('\0', ' ');
    return Windows1252::decode(bytes).leftJustified(width, QLatin1Char(' '), true);
}

QList<QByteArray> recordsOf(const QString& path, int recordLength, int firstRecord) {
    const FixedRecordFile file(path, recordLength);
    QList<QByteArray> records;
    const int count = file.recordCount();
    for (int number = firstRecord; number <= count; ++number) {
        if (const auto record = file.readRecord(number)) {
            records.append(*record);
        }
    }
    return records;
}

QString text(const QSqlQuery& query, int column) {
    return query.value(column).toString();
}

// A query keeps its database open while it is read.
struct OpenQuery {
    Database database;
    QSqlQuery query;
};

Result<OpenQuery> runQuery(const QString& path, const QString& sql) {
    const Result<Database> opened = Database::openFile(path);
    if (!opened.ok()) {
        return *opened.failure();
    }
    OpenQuery open{opened.value(), QSqlQuery(opened.value().connection())};
    open.query.setForwardOnly(true);
    if (!open.query.exec(sql)) {
        return Failure(QStringLiteral("The net's records in \"%1\" cannot be read: %2")
                           .arg(QDir::toNativeSeparators(path), open.query.lastError().text()));
    }
    return open;
}

Result<QList<CheckInRecord>> readCheckIns(const QString& path) {
    Result<OpenQuery> open = runQuery(
        path, QStringLiteral("SELECT callsign, name, location, state, logtime, qrp, mobile, mm, "
                             "emergency, priority, welfare, traffic, informal, inout, out, "
                             "comment, hadturn FROM \"qry:net\""));
    if (!open) {
        return *open.failure();
    }
    OpenQuery reading = std::move(open).value();
    QSqlQuery& query = reading.query;
    QList<CheckInRecord> checkIns;
    while (query.next()) {
        CheckInRecord record;
        record.callsign = text(query, 0);
        record.name = text(query, 1);
        record.location = text(query, 2);
        record.state = text(query, 3);
        record.logtime = text(query, 4);
        int* const flags[] = {&record.qrp,      &record.mobile,  &record.mm,      &record.emergency,
                              &record.priority, &record.welfare, &record.traffic, &record.informal,
                              &record.inout,    &record.out};
        int column = 5;
        for (int* flag : flags) {
            *flag = query.value(column++).toInt() != 0 ? 1 : 0;
        }
        record.comment = text(query, 15);
        record.hadturn = text(query, 16);
        checkIns.append(record);
    }
    return checkIns;
}

// Every row of the query, each made into a record; a missing file has none.
template <typename Row, typename MakeRow>
Result<QList<Row>> readRows(const QString& path, const QString& sql, MakeRow makeRow) {
    if (!QFileInfo::exists(path)) {
        return QList<Row>();
    }
    Result<OpenQuery> open = runQuery(path, sql);
    if (!open) {
        return *open.failure();
    }
    OpenQuery reading = std::move(open).value();
    QList<Row> rows;
    while (reading.query.next()) {
        rows.append(makeRow(reading.query));
    }
    return rows;
}

bool yes(const QSqlQuery& query, int column) {
    return query.value(column).toInt() != 0;
}

Result<QList<InNetTrafficRecord>> readTraffic(const QString& path) {
    return readRows<InNetTrafficRecord>(
        path,
        QStringLiteral("SELECT callsignfrom, \"traffic#\", \"priority#\", goingto, passedto, "
                       "passed FROM query1"),
        [](const QSqlQuery& query) {
            return InNetTrafficRecord{text(query, 0), text(query, 1), text(query, 2),
                                      text(query, 3), text(query, 4), yes(query, 5) ? 1 : 0};
        });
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

void readStationComments(const QString& netFolder, QList<CheckInRecord>& checkIns) {
    QHash<QString, std::optional<QString>> byFileName;
    for (CheckInRecord& checkIn : checkIns) {
        if (checkIn.callsign.trimmed().isEmpty()) {
            continue;
        }
        const StationCommentFile commentFile(netFolder, checkIn.callsign);
        auto found = byFileName.find(commentFile.path());
        if (found == byFileName.end()) {
            std::optional<QString> comment;
            if (QFileInfo::exists(commentFile.path())) {
                comment = FixedRecordFile(commentFile.path(), StationCommentFile::recordLength)
                              .readText(1, StationCommentFile::recordLength)
                              .value_or(QString());
            }
            found = byFileName.insert(commentFile.path(), comment);
        }
        checkIn.stationComment = *found;
    }
}
} // namespace

namespace NetReportReader {

Result<NetReportData> read(const QString& netFolder, const SharedState& shared) {
    const QDir folder(netFolder);
    NetReportData net;
    net.netName = NetNameOf(netFolder);
    net.frequency = shared.NetFrequency;
    net.useUtc = shared.UseUtc;
    net.timeZoneLabel = shared.TimeZoneLabel;
    net.currentNetControl = shared.CurrentNcs.callsign;
    QStringList preparer{shared.Settings.callsign.trimmed(), shared.Settings.name.trimmed()};
    preparer.removeAll(QString());
    net.preparedBy = preparer.join(QStringLiteral(" - "));
    net.preparedAt = shared.clock().utcNow();

    for (const QByteArray& record :
         recordsOf(folder.filePath(QStringLiteral("start.net")), 128, 1)) {
        net.startLines.append(fixedText(record, 0, startLineWidth));
    }
    for (const QByteArray& record : recordsOf(folder.filePath(QStringLiteral("ncs.net")), 128, 2)) {
        net.netControls.append({fixedText(record, 0, netControlCallsignWidth),
                                fixedText(record, netControlCallsignWidth, netControlTimeWidth)});
    }
    const QList<QByteArray> comment =
        recordsOf(folder.filePath(QStringLiteral("net.cmt")), netCommentLength, 1);
    if (!comment.isEmpty()) {
        net.netComment = withoutTrailingBlanks(fixedText(comment.first(), 0, netCommentLength));
    }

    Result<QList<CheckInRecord>> checkIns =
        readCheckIns(folder.filePath(QStringLiteral("net.mdb")));
    if (!checkIns) {
        return *checkIns.failure();
    }
    net.checkIns = std::move(checkIns).value();
    readStationComments(netFolder, net.checkIns);

    Result<QList<InNetTrafficRecord>> traffic =
        readTraffic(folder.filePath(QStringLiteral("nettrfc.mdb")));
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
