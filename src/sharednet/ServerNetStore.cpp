/*
 * Keeps an in-memory copy of one shared net stored on a PostgreSQL server and writes every change
 * back through a NetServerConnection. open reads the whole net: options, check-in and traffic
 * rows, net control and start/end lists, and station comments. It then takes a shared advisory
 * lock so that listNets can count the positions that have the net open. Each write runs in a
 * transaction that also sends a "<net id> <kind> <key>" notification, and other positions' stores
 * reread only what that notification names. The writing position rereads through rereadAfterCommit
 * or a direct takeNotification call, because notifications from its own connection are ignored.
 * The static listNets, createNet and createCopy need no open net.
 */
#include "ServerNetStore.h"

#include "NetServerConnection.h"
#include "SharedNetLog.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// A position with a net open holds a shared advisory lock (this class, the net's id) for as
// long as its connection lives; the server's lock table then counts the positions, and a
// position that vanished is gone from it at once.
constexpr int openNetLockClass = 0x716e; // "qn"

// Describes one server table so that the same SQL building serves check-ins and traffic; the order
// of fields fixes the column order in every SELECT and INSERT built from it.
struct TableNames {
    QString table;   // on the server
    QString key;     // recno or "ID"
    QString counter; // the column of nets that numbers its rows
    QString kind;    // in notifications
    const QStringList& fields;
    // Picks the fields stored as integer 0/1 rather than as text.
    bool (*isYesNo)(const QString&);
};

// Only 0 selects the check-in description; any other int, valid or not, selects traffic. The
// function-local statics are built once, on the first call.
const TableNames& namesOf(int table) {
    static const TableNames checkIns{QStringLiteral("net"),         QStringLiteral("recno"),
                                     QStringLiteral("last_recno"),  QStringLiteral("net"),
                                     SharedNetRow::checkInFields(), &SharedNetRow::isCheckInYesNo};
    static const TableNames traffic{
        QStringLiteral("nettraffic"),      QStringLiteral("\"ID\""),
        QStringLiteral("last_traffic_id"), QStringLiteral("nettraffic"),
        SharedNetRow::trafficFields(),     &SharedNetRow::isTrafficYesNo};
    return table == 0 ? checkIns : traffic;
}

// Field names are double-quoted so the server takes them exactly as spelled; callers pass only
// names from the fixed field lists, since setField and addRows reject anything else first.
QString quoted(const QString& field) {
    return QLatin1Char('"') + field + QLatin1Char('"');
}

// Yes/no fields go out as 1 or 0 through QVariant::toBool, so true, "1" and "true" all store 1;
// every other field goes out as text.
QVariant stored(const TableNames& names, const QString& field, const QVariant& value) {
    if (names.isYesNo(field)) {
        return value.toBool() ? 1 : 0;
    }
    // A null text would be bound as SQL NULL; the folder net's fields are blank instead.
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// The connection is held by reference, so it must outlive the store; the three connections below
// route every server event into this object.
ServerNetStore::ServerNetStore(NetServerConnection& connection, NetPosition position,
                               QObject* parent)
    : QObject(parent), m_connection(connection), m_position(std::move(position)) {
    // Every notification reaches takeNotification, which drops those meant for other nets or sent
    // by this connection.
    connect(&m_connection, &NetServerConnection::notified, this, &ServerNetStore::takeNotification);
    connect(&m_connection, &NetServerConnection::connectionLost, this,
            [this](const QString& reason) { emit connectionChanged(false, reason); });
    // A reconnect means a new server session, and a session-level advisory lock does not carry
    // over, so the position is announced again after the reload. connectionChanged(true) is
    // emitted even when the reload or the lock fails.
    connect(&m_connection, &NetServerConnection::reconnected, this, [this] {
        // Whatever changed while away arrives with the whole net read again.
        if (m_netId != 0 && reload().ok() && announcePosition().ok()) {
            emit reloaded();
        }
        emit connectionChanged(true, {});
    });
}

bool ServerNetStore::isConnected() const {
    return m_connection.isConnected();
}

// Static: lists every net on the server, newest entry first, with its latest net control (the ncs
// row with the highest seq, or empty) and the number of positions holding the shared lock. In
// pg_locks a two-key advisory lock shows its first key as classid, its second as objid and
// objsubid 2, so counting granted rows gives one per open position.
Result<QList<ServerNetStore::NetSummary>>
ServerNetStore::listNets(NetServerConnection& connection) {
    Result<QSqlQuery> answer = connection.execute(
        QStringLiteral(
            "SELECT n.net_id, n.name, n.entered_at, coalesce((SELECT c.callsign FROM ncs c "
            "WHERE c.net_id = n.net_id ORDER BY c.seq DESC LIMIT 1), ''), (SELECT count(*) FROM "
            "pg_locks l WHERE l.locktype = 'advisory' AND l.classid = ? AND l.objid = n.net_id "
            "AND l.objsubid = 2 AND l.granted) FROM nets n ORDER BY n.entered_at DESC, n.net_id "
            "DESC"),
        {openNetLockClass});
    if (!answer) {
        return *answer.failure();
    }
    QSqlQuery query = std::move(answer).value();
    QList<NetSummary> nets;
    while (query.next()) {
        // The fields follow the SELECT order: id, name, entry time, current net control, open
        // count.
        nets.append({query.value(0).toLongLong(), query.value(1).toString(),
                     query.value(2).toDateTime(), query.value(3).toString(),
                     query.value(4).toInt()});
    }
    return nets;
}

// Static: a whitespace-only name is refused before any SQL, and the trimmed name is stored, so "
// Sunday  " becomes "Sunday". The duplicate check and the insert share one transaction.
Result<qint64> ServerNetStore::createNet(NetServerConnection& connection,
                                         const NetPosition& position, const QString& name) {
    if (name.trimmed().isEmpty()) {
        return Failure(QStringLiteral("A shared net needs a name."));
    }
    qint64 id = 0;
    // id is captured by reference and is meaningful only when the transaction succeeds; it stays 0
    // if RETURNING gives no row.
    Result<> made = connection.inTransaction([&]() -> Result<> {
        Result<QSqlQuery> taken = connection.execute(
            QStringLiteral("SELECT 1 FROM nets WHERE name = ?"), {name.trimmed()});
        if (!taken) {
            return *taken.failure();
        }
        if (QSqlQuery found = std::move(taken).value(); found.next()) {
            return Failure(QStringLiteral("The net server already has a net named \"%1\".")
                               .arg(name.trimmed()));
        }
        Result<QSqlQuery> inserted = connection.execute(
            QStringLiteral("INSERT INTO nets (name, entered_by_call, entered_by_machine) "
                           "VALUES (?, ?, ?) RETURNING net_id"),
            {name.trimmed(), position.callsign, position.machine});
        if (!inserted) {
            return *inserted.failure();
        }
        QSqlQuery row = std::move(inserted).value();
        id = row.next() ? row.value(0).toLongLong() : 0;
        return {};
    });
    if (!made) {
        return *made.failure();
    }
    return id;
}

// Releases this position's shared lock on the open net. A destructor cannot report failure, so a
// failed unlock is only logged.
ServerNetStore::~ServerNetStore() {
    if (m_netId != 0 && m_connection.isConnected()) {
        // Closing the connection lets go of it as well.
        Result<QSqlQuery> released = m_connection.execute(
            QStringLiteral("SELECT pg_advisory_unlock_shared(?, ?)"), {openNetLockClass, m_netId});
        if (!released) {
            qCWarning(sharedNetLog)
                << "the open net could not be let go:" << released.errorMessage();
        }
    }
}

// m_netId is set first because reload and announcePosition both read it. On any failure it returns
// to 0, so takeNotification and the destructor treat the store as holding no net.
Result<> ServerNetStore::open(qint64 netId) {
    m_netId = netId;
    Result<> read = reload();
    if (read) {
        read = announcePosition();
    }
    if (!read) {
        m_netId = 0;
        return read;
    }
    return {};
}

// A shared advisory lock lets any number of positions hold the same net at once. The call waits
// only while someone holds the same key exclusively.
Result<> ServerNetStore::announcePosition() {
    Result<QSqlQuery> locked = m_connection.execute(
        QStringLiteral("SELECT pg_advisory_lock_shared(?, ?)"), {openNetLockClass, m_netId});
    if (!locked) {
        return *locked.failure();
    }
    return {};
}

// Rows and station comments are cleared here because the full loads only insert; loadLists clears
// its own lists. All five loads in the braced list are evaluated in order before the loop runs, so
// each one runs even after an earlier one has failed; the loop then returns the first failure.
Result<> ServerNetStore::reload() {
    m_checkIns.clear();
    m_traffic.clear();
    m_stationComments.clear();
    for (Result<> step : {loadOptions(), loadRows(Table::CheckIns), loadRows(Table::Traffic),
                          loadLists(), loadStationComments()}) {
        if (!step) {
            return step;
        }
    }
    return {};
}

// A missing nets row means the net was removed from the server, which is reported as a failure
// instead of leaving stale options.
Result<> ServerNetStore::loadOptions() {
    Result<QSqlQuery> answer = m_connection.execute(
        QStringLiteral("SELECT name, use_utc, frequency, locked, net_comment FROM nets "
                       "WHERE net_id = ?"),
        {m_netId});
    if (!answer) {
        return *answer.failure();
    }
    QSqlQuery query = std::move(answer).value();
    if (!query.next()) {
        return Failure(QStringLiteral("The net server has no such shared net any more."));
    }
    m_name = query.value(0).toString();
    // Options are filled in the SELECT order: use_utc as text, frequency, locked as a bool,
    // comment.
    m_options = {query.value(1).toString(), query.value(2).toString(), query.value(3).toBool(),
                 query.value(4).toString()};
    return {};
}

// Without a key, reads the whole table into the map silently. With a key, it reads just that row
// and passes it through rowArrived for signals and own-edit checks; if the server has no such row,
// the local copy is dropped and a change is signalled, which is how deletions arrive. The result
// columns are the key at 0, the fields at 1..count, then six metadata columns: with three fields,
// entered_by_call is at 4 and version is at 9.
Result<> ServerNetStore::loadRows(Table table, std::optional<qint64> key) {
    const TableNames& names = namesOf(static_cast<int>(table));
    QStringList columns;
    for (const QString& field : names.fields) {
        columns << quoted(field);
    }
    QString sql = QStringLiteral("SELECT %1, %2, entered_by_call, entered_by_machine, "
                                 "changed_by_call, changed_by_machine, changed_field, version "
                                 "FROM %3 WHERE net_id = ?")
                      .arg(names.key, columns.join(QStringLiteral(", ")), names.table);
    QVariantList values{m_netId};
    if (key) {
        sql += QStringLiteral(" AND %1 = ?").arg(names.key);
        values << *key;
    }
    // ORDER BY 1 sorts by the key column, the first in the SELECT list.
    Result<QSqlQuery> answer = m_connection.execute(sql + QStringLiteral(" ORDER BY 1"), values);
    if (!answer) {
        return *answer.failure();
    }
    QSqlQuery query = std::move(answer).value();
    QMap<qint64, SharedNetRow>& rows = table == Table::CheckIns ? m_checkIns : m_traffic;
    bool found = false;
    while (query.next()) {
        found = true;
        SharedNetRow row;
        row.key = query.value(0).toLongLong();
        const int count = static_cast<int>(names.fields.size());
        for (int i = 0; i < count; ++i) {
            const QString& field = names.fields.at(i);
            const QVariant value = query.value(i + 1);
            // Yes/no fields are kept as ints and every other field as text, matching how stored()
            // writes them.
            row.fields.insert(field, names.isYesNo(field) ? QVariant(value.toInt())
                                                          : QVariant(value.toString()));
        }
        row.enteredBy = {query.value(count + 1).toString(), query.value(count + 2).toString()};
        row.changedBy = {query.value(count + 3).toString(), query.value(count + 4).toString()};
        row.changedField = query.value(count + 5).toString();
        row.version = query.value(count + 6).toInt();
        if (key) {
            rowArrived(table, row);
        } else {
            rows.insert(row.key, row);
        }
    }
    // QMap::remove returns the number removed, so a notification for a row never held locally that
    // is also gone on the server emits nothing.
    if (key && !found && rows.remove(*key) > 0) {
        table == Table::CheckIns ? emit checkInChanged(*key) : emit trafficChanged(*key);
    }
    return {};
}

// Stores the row, then checks whether this position has a recorded edit of the field the row names
// as last changed. If another position made that change, the local edit was overwritten: the entry
// is dropped and editReplaced carries the winning value and who set it. When the change came from
// this position itself, the entry is kept.
void ServerNetStore::rowArrived(Table table, const SharedNetRow& row) {
    QMap<qint64, SharedNetRow>& rows = table == Table::CheckIns ? m_checkIns : m_traffic;
    rows.insert(row.key, row);
    const auto ownEdit =
        m_ownEdits.constFind(std::make_tuple(static_cast<int>(table), row.key, row.changedField));
    if (ownEdit != m_ownEdits.constEnd() && row.changedBy != m_position) {
        m_ownEdits.erase(ownEdit);
        emit editReplaced(row.key, row.changedField, row.fields.value(row.changedField),
                          row.changedBy);
    }
    table == Table::CheckIns ? emit checkInChanged(row.key) : emit trafficChanged(row.key);
}

// Both queries run before either list is cleared, so a failure in either one leaves the previous
// lists whole.
Result<> ServerNetStore::loadLists() {
    Result<QSqlQuery> controls = m_connection.execute(
        QStringLiteral("SELECT callsign, time FROM ncs WHERE net_id = ? ORDER BY seq"), {m_netId});
    if (!controls) {
        return *controls.failure();
    }
    Result<QSqlQuery> lines = m_connection.execute(
        QStringLiteral("SELECT line FROM start_end WHERE net_id = ? ORDER BY seq"), {m_netId});
    if (!lines) {
        return *lines.failure();
    }
    m_netControls.clear();
    // Ordering by seq puts the latest net control last, which currentNetControl relies on.
    for (QSqlQuery query = std::move(controls).value(); query.next();) {
        m_netControls.append({query.value(0).toString(), query.value(1).toString()});
    }
    m_startEndLines.clear();
    for (QSqlQuery query = std::move(lines).value(); query.next();) {
        m_startEndLines.append(query.value(0).toString());
    }
    return {};
}

// An empty call sign reads every comment of the net, and a non-empty one reads only that
// station's. Rows are only inserted or overwritten, so a call sign with no row on the server keeps
// any value already held.
Result<> ServerNetStore::loadStationComments(const QString& callsign) {
    QString sql = QStringLiteral("SELECT callsign, comment FROM station_comments WHERE net_id = ?");
    QVariantList values{m_netId};
    if (!callsign.isEmpty()) {
        sql += QStringLiteral(" AND callsign = ?");
        values << callsign;
    }
    Result<QSqlQuery> answer = m_connection.execute(sql, values);
    if (!answer) {
        return *answer.failure();
    }
    for (QSqlQuery query = std::move(answer).value(); query.next();) {
        m_stationComments.insert(query.value(0).toString(), query.value(1).toString());
    }
    return {};
}

// Upper-cases the call sign field, which is "callsign" for check-ins and "callsignfrom" for
// traffic, so "k1abc" becomes "K1ABC". The key is inserted even when absent, as an empty string.
QVariantMap ServerNetStore::completed(Table table, const QVariantMap& fields) {
    QVariantMap complete = fields;
    const QString callsignField =
        table == Table::CheckIns ? QStringLiteral("callsign") : QStringLiteral("callsignfrom");
    complete.insert(callsignField, complete.value(callsignField).toString().toUpper());
    // Only an absent logdate is filled in; an explicit empty one stays empty.
    if (table == Table::CheckIns && !complete.contains(QStringLiteral("logdate"))) {
        // What the folder net's template gives a new row: the position's local date.
        complete.insert(QStringLiteral("logdate"),
                        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    return complete;
}

// Each row gets an empty entry id, so bulk adds never take the duplicate check in addRows.
QList<ServerNetStore::NewRow> ServerNetStore::newRows(const QList<QVariantMap>& rows) {
    QList<NewRow> added;
    for (const QVariantMap& fields : rows) {
        added.append({fields, QString()});
    }
    return added;
}

// constFirst relies on addRows returning one key per input row on success.
Result<qint64> ServerNetStore::addOne(Table table, const QVariantMap& fields,
                                      const QString& entryId) {
    Result<QList<qint64>> added = addRows(table, {{fields, entryId}});
    if (!added) {
        return *added.failure();
    }
    return added.value().constFirst();
}

Result<qint64> ServerNetStore::addCheckIn(const QVariantMap& fields, const QString& entryId) {
    return addOne(Table::CheckIns, fields, entryId);
}

Result<QList<qint64>> ServerNetStore::addCheckIns(const QList<QVariantMap>& rows) {
    return addRows(Table::CheckIns, newRows(rows));
}

Result<qint64> ServerNetStore::addTraffic(const QVariantMap& fields) {
    return addOne(Table::Traffic, fields, {});
}

Result<QList<qint64>> ServerNetStore::addTrafficRows(const QList<QVariantMap>& rows) {
    return addRows(Table::Traffic, newRows(rows));
}

// Every field name of every row is checked before any SQL, so one unknown field rejects the whole
// batch and nothing is stored. keys receives one key per input row, either reused or new, while
// added holds only the newly inserted ones.
Result<QList<qint64>> ServerNetStore::addRows(Table table, const QList<NewRow>& rows) {
    const TableNames& names = namesOf(static_cast<int>(table));
    for (const NewRow& row : rows) {
        for (auto field = row.fields.constBegin(); field != row.fields.constEnd(); ++field) {
            if (!names.fields.contains(field.key())) {
                return Failure(
                    QStringLiteral("The shared net has no field \"%1\".").arg(field.key()));
            }
        }
    }
    QList<qint64> keys;
    QList<qint64> added;
    Result<> stored = m_connection.inTransaction([&]() -> Result<> {
        // Clearing here keeps both lists matching a single run of the transaction body.
        keys.clear();
        added.clear();
        for (const NewRow& row : rows) {
            // A row with an entry id that is already stored returns its existing recno without
            // taking a number, inserting or notifying. storedEntry looks only in the check-in
            // table, and only addCheckIn passes an entry id.
            if (!row.entryId.isEmpty()) {
                Result<std::optional<qint64>> before = storedEntry(row.entryId);
                if (!before) {
                    return *before.failure();
                }
                if (before.value()) {
                    keys << *before.value();
                    continue;
                }
            }
            // The counter row's lock makes concurrent adds wait their turn: numbers follow
            // commits.
            Result<QSqlQuery> counted = m_connection.execute(
                QStringLiteral("UPDATE nets SET %1 = %1 + 1 WHERE net_id = ? RETURNING %1")
                    .arg(names.counter),
                {m_netId});
            if (!counted) {
                return *counted.failure();
            }
            QSqlQuery counter = std::move(counted).value();
            if (!counter.next()) {
                return Failure(QStringLiteral("The net server has no such shared net any more."));
            }
            const qint64 key = counter.value(0).toLongLong();
            if (Result<> inserted =
                    insertRow(m_connection, table, m_netId, key, completed(table, row.fields),
                              m_position, row.entryId);
                !inserted) {
                return inserted;
            }
            // PostgreSQL delivers a NOTIFY only when the transaction commits, so other positions
            // never hear of a row that was rolled back.
            if (Result<> notified = notifyChange(names.kind, QString::number(key)); !notified) {
                return notified;
            }
            keys << key;
            added << key;
        }
        return {};
    });
    if (!stored) {
        return *stored.failure();
    }
    // The reread happens after the commit because this connection's own notification is ignored in
    // takeNotification.
    for (const qint64 key : std::as_const(added)) {
        rereadAfterCommit(table, key);
    }
    return keys;
}

// Returns nullopt when no check-in of the open net carries this entry id.
Result<std::optional<qint64>> ServerNetStore::storedEntry(const QString& entryId) {
    Result<QSqlQuery> found = m_connection.execute(
        QStringLiteral("SELECT recno FROM net WHERE net_id = ? AND entry_id = ?"),
        {m_netId, entryId});
    if (!found) {
        return *found.failure();
    }
    QSqlQuery row = std::move(found).value();
    return row.next() ? std::optional<qint64>(row.value(0).toLongLong()) : std::nullopt;
}

// Static so that createCopy can use it before any net is open. Every field in the table's list is
// written: a missing one gets 0 if yes/no and empty text otherwise. The entering position is also
// recorded as the last changer. With two fields and an entry id there are nine columns and nine
// placeholders.
Result<> ServerNetStore::insertRow(NetServerConnection& connection, Table table, qint64 netId,
                                   qint64 key, const QVariantMap& fields,
                                   const NetPosition& position, const QString& entryId) {
    const TableNames& names = namesOf(static_cast<int>(table));
    QStringList columns{QStringLiteral("net_id"), names.key};
    QVariantList values{netId, key};
    for (const QString& field : names.fields) {
        columns << quoted(field);
        values << stored(
            names, field,
            fields.value(field, names.isYesNo(field) ? QVariant(0) : QVariant(QString())));
    }
    columns << QStringLiteral("entered_by_call") << QStringLiteral("entered_by_machine")
            << QStringLiteral("changed_by_call") << QStringLiteral("changed_by_machine");
    values << position.callsign << position.machine << position.callsign << position.machine;
    if (!entryId.isEmpty()) {
        columns << QStringLiteral("entry_id");
        values << entryId;
    }
    // The placeholder list is built from the column count, so the values must be appended in
    // exactly the same order as the columns.
    Result<QSqlQuery> inserted = connection.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(names.table, columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
        values);
    if (!inserted) {
        return *inserted.failure();
    }
    return {};
}

// Static: uploads a whole local net in one transaction and returns its new id. Rows keep their
// keys, and each counter starts at the highest key in its map, which is QMap::lastKey; check-ins
// 1, 2 and 7 set last_recno to 7, so the next add gets 8. A failing progress.advance ends the
// transaction with its failure, so nothing is kept.
Result<qint64> ServerNetStore::createCopy(
    NetServerConnection& connection, const NetPosition& position, const QString& name,
    const Options& options, const QMap<qint64, SharedNetRow>& checkIns,
    const QMap<qint64, SharedNetRow>& traffic, const QList<NetControlRecord>& netControls,
    const QStringList& startEndLines, const QMap<QString, QString>& stationComments,
    const QStringList& deletionLines, CopyProgress& progress) {
    qint64 netId = 0;
    // A folder without a setting file holds no text, which the server's columns take as empty.
    const auto notNull = [](const QString& text) {
        return text.isNull() ? QStringLiteral("") : text;
    };
    const auto run = [&](const QString& sql, const QVariantList& values) -> Result<> {
        if (Result<QSqlQuery> ran = connection.execute(sql, values); !ran) {
            return *ran.failure();
        }
        return {};
    };
    // A failed net insert is reported with the net's name, because no id exists yet to identify
    // it.
    Result<> copied = connection.inTransaction([&]() -> Result<> {
        Result<QSqlQuery> made = connection.execute(
            QStringLiteral("INSERT INTO nets (name, use_utc, frequency, locked, net_comment, "
                           "last_recno, last_traffic_id, entered_by_call, entered_by_machine) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING net_id"),
            {name.trimmed(), notNull(options.useUtc), notNull(options.frequency), options.locked,
             notNull(options.netComment), checkIns.isEmpty() ? 0 : checkIns.lastKey(),
             traffic.isEmpty() ? 0 : traffic.lastKey(), position.callsign, position.machine});
        if (!made) {
            return Failure(QStringLiteral("The net \"%1\" cannot be made on the net server: %2")
                               .arg(name.trimmed(), made.errorMessage()));
        }
        QSqlQuery id = std::move(made).value();
        netId = id.next() ? id.value(0).toLongLong() : 0;
        // The loop runs over pointers to the two maps, and comparing the pointer picks which table
        // a map fills.
        for (const auto* rows : {&checkIns, &traffic}) {
            const Table table = rows == &checkIns ? Table::CheckIns : Table::Traffic;
            for (const SharedNetRow& row : *rows) {
                if (Result<> inserted =
                        insertRow(connection, table, netId, row.key, row.fields, position);
                    !inserted) {
                    return inserted;
                }
                if (Result<> going = progress.advance(); !going) {
                    return going;
                }
            }
        }
        // The remaining inserts are collected and run afterwards in a fixed order: net controls,
        // start/end lines, station comments, then deletion lines, each group in its list order.
        QList<std::pair<QString, QVariantList>> statements;
        for (const NetControlRecord& control : netControls) {
            statements.append(
                {QStringLiteral("INSERT INTO ncs (net_id, callsign, time, entered_by_call, "
                                "entered_by_machine) VALUES (?, ?, ?, ?, ?)"),
                 {netId, control.callsign, control.time, position.callsign, position.machine}});
        }
        for (const QString& line : startEndLines) {
            statements.append({QStringLiteral("INSERT INTO start_end (net_id, line, "
                                              "entered_by_call, entered_by_machine) VALUES (?, ?, "
                                              "?, ?)"),
                               {netId, line, position.callsign, position.machine}});
        }
        for (auto comment = stationComments.constBegin(); comment != stationComments.constEnd();
             ++comment) {
            statements.append(
                {QStringLiteral("INSERT INTO station_comments (net_id, callsign, comment, "
                                "entered_by_call, entered_by_machine) VALUES (?, ?, ?, ?, ?)"),
                 {netId, comment.key(), comment.value(), position.callsign, position.machine}});
        }
        for (const QString& line : deletionLines) {
            statements.append({QStringLiteral("INSERT INTO deletions (net_id, line, "
                                              "entered_by_call, entered_by_machine) VALUES (?, ?, "
                                              "?, ?)"),
                               {netId, line, position.callsign, position.machine}});
        }
        // The first failing statement ends the body, and its failure fails the whole copy.
        for (const auto& [sql, values] : statements) {
            if (Result<> ran = run(sql, values); !ran) {
                return ran;
            }
        }
        return {};
    });
    if (!copied) {
        return *copied.failure();
    }
    return netId;
}

Result<> ServerNetStore::setCheckInField(qint64 recno, const QString& field,
                                         const QVariant& value) {
    return setField(Table::CheckIns, recno, field, value);
}

Result<> ServerNetStore::setTrafficField(qint64 id, const QString& field, const QVariant& value) {
    return setField(Table::Traffic, id, field, value);
}

// An unknown field is refused before any SQL. The UPDATE raises version and records who changed
// which field; that is what rowArrived at other positions compares. Zero affected rows means the
// row is gone, which fails the transaction.
Result<> ServerNetStore::setField(Table table, qint64 key, const QString& field,
                                  const QVariant& value) {
    const TableNames& names = namesOf(static_cast<int>(table));
    if (!names.fields.contains(field)) {
        return Failure(QStringLiteral("The shared net has no field \"%1\".").arg(field));
    }
    Result<> changed = m_connection.inTransaction([&]() -> Result<> {
        Result<QSqlQuery> updated = m_connection.execute(
            QStringLiteral("UPDATE %1 SET %2 = ?, version = version + 1, changed_by_call = ?, "
                           "changed_by_machine = ?, changed_field = ? WHERE net_id = ? AND %3 = ?")
                .arg(names.table, quoted(field), names.key),
            {stored(names, field, value), m_position.callsign, m_position.machine, field, m_netId,
             key});
        if (!updated) {
            return *updated.failure();
        }
        if (updated.value().numRowsAffected() != 1) {
            return Failure(QStringLiteral("That row was deleted at another position."));
        }
        return notifyChange(names.kind, QString::number(key));
    });
    if (!changed) {
        return changed;
    }
    // The edit is recorded only after a commit, so a failed write leaves no entry; a second edit
    // of the same field replaces the recorded value.
    m_ownEdits.insert(std::make_tuple(static_cast<int>(table), key, field), value);
    rereadAfterCommit(table, key);
    return {};
}

// The delete and its deletion line share one transaction, so a line is logged only when a row was
// really removed. The reread afterwards finds no row, drops the local copy and emits
// checkInChanged.
Result<> ServerNetStore::deleteCheckIn(qint64 recno, const QString& deletionLine) {
    Result<> deleted = m_connection.inTransaction([&]() -> Result<> {
        Result<QSqlQuery> gone = m_connection.execute(
            QStringLiteral("DELETE FROM net WHERE net_id = ? AND recno = ?"), {m_netId, recno});
        if (!gone) {
            return *gone.failure();
        }
        if (gone.value().numRowsAffected() != 1) {
            return Failure(QStringLiteral("it is no longer in the net log."));
        }
        Result<QSqlQuery> logged = m_connection.execute(
            QStringLiteral("INSERT INTO deletions (net_id, line, entered_by_call, "
                           "entered_by_machine) VALUES (?, ?, ?, ?)"),
            {m_netId, deletionLine, m_position.callsign, m_position.machine});
        if (!logged) {
            return *logged.failure();
        }
        return notifyChange(QStringLiteral("net"), QString::number(recno));
    });
    if (!deleted) {
        return deleted;
    }
    rereadAfterCommit(Table::CheckIns, recno);
    return {};
}

// Reads from the server on every call; deletion lines are not held in memory.
Result<QStringList> ServerNetStore::deletionLines() const {
    Result<QSqlQuery> answer = m_connection.execute(
        QStringLiteral("SELECT line FROM deletions WHERE net_id = ? ORDER BY seq"), {m_netId});
    if (!answer) {
        return *answer.failure();
    }
    QStringList lines;
    for (QSqlQuery query = std::move(answer).value(); query.next();) {
        lines << query.value(0).toString();
    }
    return lines;
}

// The last entry of the seq-ordered list is the latest net control; returns nullopt when none is
// known.
std::optional<NetControlRecord> ServerNetStore::currentNetControl() const {
    if (m_netControls.isEmpty()) {
        return std::nullopt;
    }
    return m_netControls.last();
}

// Whether to append or replace is decided from the local list. The replace overwrites the entry
// with the lowest seq. Call signs are trimmed and upper-cased, as in appendNetControl.
Result<> ServerNetStore::writeFirstNetControl(const NetControlRecord& record) {
    if (m_netControls.isEmpty()) {
        return appendNetControl(record);
    }
    return changeNet(QStringLiteral("UPDATE ncs SET callsign = ?, time = ?, entered_by_call = ?, "
                                    "entered_by_machine = ? WHERE net_id = ? AND seq = "
                                    "(SELECT min(seq) FROM ncs WHERE net_id = ?)"),
                     {record.callsign.trimmed().toUpper(), record.time, m_position.callsign,
                      m_position.machine, m_netId, m_netId},
                     QStringLiteral("ncs"));
}

// The lookup key is normalised the same way setStationComment stores it, so " w1aw" finds "W1AW".
std::optional<QString> ServerNetStore::stationComment(const QString& callsign) const {
    const auto found = m_stationComments.constFind(callsign.trimmed().toUpper());
    if (found == m_stationComments.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QString ServerNetStore::location() const {
    return QStringLiteral("shared net \"%1\" on %2")
        .arg(m_name, m_connection.settings().description());
}

// Tests only whether the connection is up; it does not touch the server.
Result<> ServerNetStore::checkWritable() const {
    if (!m_connection.isConnected()) {
        return Failure(QStringLiteral("The net server %1 is not connected; nothing can be stored "
                                      "until it is back.")
                           .arg(m_connection.settings().description()));
    }
    return {};
}

Result<> ServerNetStore::appendNetControl(const NetControlRecord& record) {
    return changeNet(QStringLiteral("INSERT INTO ncs (net_id, callsign, time, entered_by_call, "
                                    "entered_by_machine) VALUES (?, ?, ?, ?, ?)"),
                     {m_netId, record.callsign.trimmed().toUpper(), record.time,
                      m_position.callsign, m_position.machine},
                     QStringLiteral("ncs"));
}

Result<> ServerNetStore::appendStartEndLine(const QString& line) {
    return changeNet(QStringLiteral("INSERT INTO start_end (net_id, line, entered_by_call, "
                                    "entered_by_machine) VALUES (?, ?, ?, ?)"),
                     {m_netId, line, m_position.callsign, m_position.machine},
                     QStringLiteral("start_end"));
}

Result<> ServerNetStore::writeFirstStartLine(const QString& line) {
    if (m_startEndLines.isEmpty()) {
        return appendStartEndLine(line);
    }
    return changeNet(QStringLiteral("UPDATE start_end SET line = ?, entered_by_call = ?, "
                                    "entered_by_machine = ? WHERE net_id = ? AND seq = "
                                    "(SELECT min(seq) FROM start_end WHERE net_id = ?)"),
                     {line, m_position.callsign, m_position.machine, m_netId, m_netId},
                     QStringLiteral("start_end"));
}

// use_utc is written as the text "1" or "0", the form loadOptions reads back as a string.
Result<> ServerNetStore::setUsesUtc(bool useUtc) {
    return changeNet(QStringLiteral("UPDATE nets SET use_utc = ? WHERE net_id = ?"),
                     {useUtc ? QStringLiteral("1") : QStringLiteral("0"), m_netId},
                     QStringLiteral("nets"));
}

Result<> ServerNetStore::setFrequency(const QString& frequency) {
    return changeNet(QStringLiteral("UPDATE nets SET frequency = ? WHERE net_id = ?"),
                     {frequency, m_netId}, QStringLiteral("nets"));
}

Result<> ServerNetStore::setLocked(bool locked) {
    return changeNet(QStringLiteral("UPDATE nets SET locked = ? WHERE net_id = ?"),
                     {locked, m_netId}, QStringLiteral("nets"));
}

Result<> ServerNetStore::setNetComment(const QString& comment) {
    return changeNet(QStringLiteral("UPDATE nets SET net_comment = ? WHERE net_id = ?"),
                     {comment, m_netId}, QStringLiteral("nets"));
}

// An upsert on (net_id, callsign) creates a station's comment or replaces it and raises its
// version. The call sign becomes the notification key, so receivers reread only that station's
// comment.
Result<> ServerNetStore::setStationComment(const QString& callsign, const QString& text) {
    const QString station = callsign.trimmed().toUpper();
    if (station.isEmpty()) {
        return Failure(QStringLiteral("A station comment needs a call sign."));
    }
    return changeNet(
        QStringLiteral(
            "INSERT INTO station_comments (net_id, callsign, comment, entered_by_call, "
            "entered_by_machine) VALUES (?, ?, ?, ?, ?) ON CONFLICT (net_id, callsign) "
            "DO UPDATE SET comment = EXCLUDED.comment, version = station_comments.version "
            "+ 1, changed_by_call = EXCLUDED.entered_by_call, changed_by_machine = "
            "EXCLUDED.entered_by_machine, changed_field = 'comment'"),
        {m_netId, station, text, m_position.callsign, m_position.machine},
        QStringLiteral("station_comments"), station);
}

// The statement and its notification share one transaction, so other positions hear only of
// committed changes.
Result<> ServerNetStore::changeNet(const QString& sql, const QVariantList& values,
                                   const QString& kind, const QString& key) {
    Result<> changed = m_connection.inTransaction([&]() -> Result<> {
        if (Result<QSqlQuery> ran = m_connection.execute(sql, values); !ran) {
            return *ran.failure();
        }
        return notifyChange(kind, key);
    });
    if (!changed) {
        return changed;
    }
    // This position's own notification brings the change into its memory as everyone else's.
    takeNotification(QStringLiteral("%1 %2 %3").arg(m_netId).arg(kind, key), false);
    return {};
}

// Payload form "<net id> <kind> <key>": net 12, kind ncs and an empty key give "12 ncs ".
Result<> ServerNetStore::notifyChange(const QString& kind, const QString& key) {
    return m_connection.notify(QStringLiteral("%1 %2 %3").arg(m_netId).arg(kind, key));
}

// "12 nettraffic 7" rereads traffic row 7 of net 12, and "12 station_comments W1AW" rereads that
// station's comment. section(' ', 2) takes everything after the second space. A net id that fails
// to parse becomes 0, which never matches an open net, and unknown kinds read nothing.
void ServerNetStore::takeNotification(const QString& payload, bool fromThisConnection) {
    // "<net id> <kind> <key>"; the key (a recno, an ID or a call sign) may be empty.
    const qint64 netId = payload.section(QLatin1Char(' '), 0, 0).toLongLong();
    const QString kind = payload.section(QLatin1Char(' '), 1, 1);
    const QString key = payload.section(QLatin1Char(' '), 2);
    if (netId != m_netId || m_netId == 0 || fromThisConnection) {
        return;
    }
    Result<> read = Result<>::success();
    if (kind == QLatin1String("net")) {
        read = loadRows(Table::CheckIns, key.toLongLong());
    } else if (kind == QLatin1String("nettraffic")) {
        read = loadRows(Table::Traffic, key.toLongLong());
    } else if (kind == QLatin1String("ncs") || kind == QLatin1String("start_end")) {
        read = loadLists();
        if (read) {
            // List and option signals follow only a successful read; row signals come from
            // loadRows itself.
            kind == QLatin1String("ncs") ? emit netControlChanged() : emit startEndChanged();
        }
    } else if (kind == QLatin1String("nets")) {
        read = loadOptions();
        if (read) {
            emit optionsChanged();
        }
    } else if (kind == QLatin1String("station_comments")) {
        read = loadStationComments(key);
        if (read) {
            emit stationCommentChanged(key);
        }
    }
    if (!read) {
        // The server went away; the reload on reconnecting makes it up.
        qCWarning(sharedNetLog) << "a change of the shared net could not be read:"
                                << read.errorMessage();
    }
}

// Called only after a commit; a failed read leaves the local copy stale until the next reload.
void ServerNetStore::rereadAfterCommit(Table table, qint64 key) {
    if (Result<> read = loadRows(table, key); !read) {
        // Committed all the same; the reload on reconnecting shows it.
        qCWarning(sharedNetLog) << "a stored row could not be read back:" << read.errorMessage();
    }
}
