#include "FolderNetQueries.h"

#include <QDir>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
Failure logReadFailure(const QSqlQuery& query) {
    return Failure(QObject::tr("The net log cannot be read: %1").arg(query.lastError().text()));
}

Failure recordsReadFailure(const Database& database, const QSqlQuery& query) {
    return Failure(QObject::tr("The net's records in \"%1\" cannot be read: %2")
                       .arg(QDir::toNativeSeparators(database.path()), query.lastError().text()));
}

// Yes/no fields hold 0 or 1, but any other non-zero value a tool stored counts as yes.
QString isYes(const QString& field) {
    return QStringLiteral("lower(coalesce(%1, '')) NOT IN ('', '0', 'false', 'no')").arg(field);
}

Result<QSqlQuery> countsRow(const Database& database, const QString& sql) {
    QSqlQuery query(database.connection());
    if (!query.exec(sql) || !query.next()) {
        return Failure(QObject::tr("The counts of the net cannot be read from %1: %2")
                           .arg(database.path(), query.lastError().text()));
    }
    return query;
}

QString text(const QSqlQuery& query, int column) {
    return query.value(column).toString();
}

int yesOrNo(const QSqlQuery& query, int column) {
    return query.value(column).toInt() != 0 ? 1 : 0;
}

// An INSERT of these fields into the table or view, prepared with their values bound.
QSqlQuery insertion(const Database& database, const QString& table, const QVariantMap& fields) {
    QStringList columns;
    for (const QString& field : fields.keys()) {
        columns << Database::quotedName(field);
    }
    QSqlQuery query(database.connection());
    query.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Database::quotedName(table), columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (const QVariant& value : fields) {
        query.addBindValue(value);
    }
    return query;
}
} // namespace

namespace FolderNetQueries {

QVariantMap checkInFields(const CheckInForm& form, const QString& logTime) {
    const CheckInFlags& flags = form.flags;
    return {{QStringLiteral("callsign"), form.callsign},
            {QStringLiteral("name"), form.name},
            {QStringLiteral("location"), form.location},
            {QStringLiteral("state"), form.state},
            {QStringLiteral("logtime"), logTime},
            {QStringLiteral("emergency"), int(flags.emergency)},
            {QStringLiteral("priority"), int(flags.priority)},
            {QStringLiteral("traffic"), int(flags.traffic)},
            {QStringLiteral("welfare"), int(flags.welfare)},
            {QStringLiteral("informal"), int(flags.informal)},
            {QStringLiteral("inout"), int(flags.inOut)},
            {QStringLiteral("out"), int(flags.inOut)},
            {QStringLiteral("qrp"), int(flags.portable)},
            {QStringLiteral("mobile"), int(flags.mobile)},
            {QStringLiteral("mm"), int(flags.fixed)},
            {QStringLiteral("spare5"), form.masterComment}};
}

QVariantMap trafficFields(const AnnouncedTraffic& traffic) {
    return {{QStringLiteral("callsignfrom"), traffic.callsignFrom},
            {QStringLiteral("traffic#"), traffic.count},
            {QStringLiteral("goingto"), traffic.destination},
            {QStringLiteral("priority"), traffic.precedenceWord},
            {QStringLiteral("priority#"), traffic.precedenceRank},
            {QStringLiteral("station#"), traffic.stationKindCode}};
}

Result<qint64> insertCheckIn(const Database& netLog, const CheckInForm& form,
                             const QString& logTime) {
    QSqlQuery query = insertion(netLog, QStringLiteral("net"), checkInFields(form, logTime));
    if (!query.exec()) {
        return Failure(QObject::tr("The check-in of %1 could not be logged in %2: %3")
                           .arg(form.callsign, QDir::toNativeSeparators(netLog.path()),
                                query.lastError().text()));
    }
    return query.lastInsertId().toLongLong();
}

Result<QList<CheckInRecord>> checkIns(const Database& netLog) {
    QSqlQuery query(netLog.connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT callsign, name, location, state, logtime, qrp, mobile, "
                                   "mm, emergency, priority, welfare, traffic, informal, inout, "
                                   "out, comment, hadturn FROM \"qry:net\""))) {
        return recordsReadFailure(netLog, query);
    }
    QList<CheckInRecord> records;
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
            *flag = yesOrNo(query, column++);
        }
        record.comment = text(query, 15);
        record.hadturn = text(query, 16);
        records.append(record);
    }
    return records;
}

Result<QStringList> checkInCallsigns(const Database& netLog) {
    QSqlQuery query(netLog.connection());
    if (!query.exec(QStringLiteral(R"(SELECT "callsign" FROM "net" ORDER BY "recno")"))) {
        return logReadFailure(query);
    }
    QStringList callsigns;
    while (query.next()) {
        callsigns << query.value(0).toString();
    }
    return callsigns;
}

Result<std::optional<PreviousCheckIns>> previousCheckIns(const Database& netLog,
                                                         const QString& callsign) {
    const QString wanted = callsign.trimmed().toUpper();
    if (wanted.isEmpty()) {
        return std::optional<PreviousCheckIns>();
    }
    // One look-up per keystroke: with max() SQLite takes logtime from the row holding the max.
    QSqlQuery query(netLog.connection());
    query.prepare(QStringLiteral("SELECT count(*), max(\"recno\"), \"logtime\" FROM \"net\" "
                                 "WHERE \"callsign\" = ? COLLATE NOCASE"));
    query.addBindValue(wanted);
    if (!query.exec() || !query.next()) {
        return logReadFailure(query);
    }
    PreviousCheckIns found;
    found.callsign = wanted;
    found.count = query.value(0).toInt();
    found.lastRecno = query.value(1).toLongLong();
    found.lastLogTime = query.value(2).toString().trimmed();
    if (found.count == 0) {
        return std::optional<PreviousCheckIns>();
    }
    return std::optional<PreviousCheckIns>(found);
}

Result<NetCounts> counts(const Database& netLog, const Database& inNetTraffic) {
    NetCounts counts;
    // A station is out when its latest check-in says so: one that left and checked in again is
    // back in the net.
    Result<QSqlQuery> log = countsRow(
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
    Result<QSqlQuery> traffic = countsRow(
        inNetTraffic,
        QStringLiteral("SELECT coalesce(sum(CASE WHEN %1 THEN 0 ELSE CAST(\"traffic#\" AS "
                       "INTEGER) END), 0), coalesce(sum(CASE WHEN %1 THEN CAST(\"traffic#\" "
                       "AS INTEGER) ELSE 0 END), 0) FROM \"query1\"")
            .arg(isYes(QStringLiteral("\"passed\""))));
    if (!traffic.ok()) {
        return *traffic.failure();
    }
    counts.traffic =
        NetCounts::Traffic{traffic.value().value(0).toInt(), traffic.value().value(1).toInt()};
    return counts;
}

Result<qint64> recnoAtRow(const Database& netLog, int row) {
    QSqlQuery query(netLog.connection());
    query.prepare(QStringLiteral("SELECT \"recno\" FROM \"qry:net\" LIMIT 1 OFFSET ?"));
    query.addBindValue(row);
    if (!query.exec()) {
        return logReadFailure(query);
    }
    if (row < 0 || !query.next()) {
        return Failure(QObject::tr("The net log has no check-in at row %1.").arg(row + 1));
    }
    return query.value(0).toLongLong();
}

Result<StoredCheckIn> checkInWithKey(const Database& netLog, qint64 recno) {
    QSqlQuery query(netLog.connection());
    query.prepare(QStringLiteral("SELECT * FROM \"net\" WHERE \"recno\" = ?"));
    query.addBindValue(recno);
    if (!query.exec()) {
        return logReadFailure(query);
    }
    if (!query.next()) {
        return Failure(QObject::tr("Check-in %1 is no longer in the net log.").arg(recno));
    }
    StoredCheckIn checkIn;
    checkIn.recno = recno;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        checkIn.fields << record.fieldName(i);
        checkIn.values << record.value(i);
    }
    return checkIn;
}

Result<std::optional<QVariantMap>> firstShelter(const Database& netLog) {
    QSqlQuery query(netLog.connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM \"shelters\" ORDER BY \"ID\" LIMIT 1"))) {
        return Failure(QObject::tr("The shelters of %1 cannot be read.")
                           .arg(QDir::toNativeSeparators(netLog.path())));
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

Result<> insertTraffic(const Database& inNetTraffic, const AnnouncedTraffic& traffic) {
    QSqlQuery query = insertion(inNetTraffic, QStringLiteral("query1"), trafficFields(traffic));
    if (!query.exec()) {
        return Failure(query.lastError().text());
    }
    return {};
}

Result<QList<InNetTrafficRecord>> inNetTraffic(const Database& inNetTraffic) {
    QSqlQuery query(inNetTraffic.connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT callsignfrom, \"traffic#\", \"priority#\", goingto, "
                                   "passedto, passed FROM query1"))) {
        return recordsReadFailure(inNetTraffic, query);
    }
    QList<InNetTrafficRecord> records;
    while (query.next()) {
        records.append({text(query, 0), text(query, 1), text(query, 2), text(query, 3),
                        text(query, 4), yesOrNo(query, 5)});
    }
    return records;
}

Result<QList<QVariantMap>> rows(const Database& database, const QString& source,
                                const QStringList& fields) {
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(Database::quotedName(source)))) {
        return recordsReadFailure(database, query);
    }
    QList<QVariantMap> rows;
    while (query.next()) {
        QVariantMap row;
        for (const QString& field : fields) {
            row.insert(field, query.value(field));
        }
        rows << row;
    }
    if (query.lastError().isValid()) {
        return recordsReadFailure(database, query);
    }
    return rows;
}

Result<> copyInRows(Database& database, const QString& table, const QList<QVariantMap>& rows,
                    const std::function<Result<>()>& afterEachRow) {
    if (Result<> begun = database.beginTransaction(); !begun) {
        return begun;
    }
    for (const QVariantMap& row : rows) {
        QSqlQuery query = insertion(database, table, row);
        Result<> copied = query.exec()
                              ? afterEachRow()
                              : Result<>(Failure(QObject::tr("%1 cannot be written: %2")
                                                     .arg(QDir::toNativeSeparators(database.path()),
                                                          query.lastError().text())));
        if (!copied) {
            (void)database.rollbackTransaction(); // rollback; the failure is passed on
            return copied;
        }
    }
    return database.commitTransaction();
}
} // namespace FolderNetQueries
