#include "CheckInEntry.h"

#include "CallsignMatching.h"
#include "NetTimeText.h"
#include "TrafficPrecedence.h"
#include "shell/SharedState.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString logTimeNow() {
    SharedState& state = SharedState::instance();
    if (state.UseUtc == QLatin1String("1")) {
        return NetTimeText::twentyFourHour(state.readUtcNow().toUTC().time());
    }
    return NetTimeText::twentyFourHour(state.clock().localNow().time());
}
} // namespace

CheckInEntry::CheckInEntry(Database netLog, Database master, Database inNetTraffic)
    : m_netLog(std::move(netLog)), m_master(std::move(master)),
      m_inNetTraffic(std::move(inNetTraffic)) {
}

std::optional<MasterStation> CheckInEntry::lookUp(const QString& callsign) {
    const QString wanted = callsign.toUpper();
    if (wanted.isEmpty() || !m_master.isOpen()) {
        return std::nullopt;
    }
    QSqlQuery query(m_master.connection());
    query.prepare(QStringLiteral("SELECT callsign, fname, location, state, comments FROM Callmast "
                                 "WHERE callsign = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"));
    query.addBindValue(wanted);
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    MasterStation station{query.value(0).toString(), query.value(1).toString(),
                          query.value(2).toString(), query.value(3).toString(),
                          query.value(4).toString()};
    m_currentMasterCallsign = station.callsign;
    return station;
}

QStringList CheckInEntry::matchingCallsigns(const QString& text, int limit) const {
    return CallsignMatching::matching(text, m_master, limit);
}

CheckInEntry::Outcome CheckInEntry::addRecord(CheckInForm& form) {
    Outcome outcome;
    form.callsign = form.callsign.trimmed().toUpper();
    if (form.callsign.isEmpty()) {
        outcome.error = DatabaseError(QStringLiteral("No call sign to log."));
        return outcome;
    }

    if (const std::optional<MasterStation> station = lookUp(form.callsign)) {
        if (form.nameEdited == 0) {
            form.name = station->name;
            form.location = station->location;
            form.state = station->state;
        }
        form.nameEdited = 0;
    } else {
        // A failure to add the station is passed over: the check-in still counts.
        outcome.masterStationAdded = addMasterStation(form);
        form.nameEdited = 1;
    }

    form.flags.tickOptionLetters(form.options);
    const QString kindCode = form.flags.stationKindCode();
    for (const TrafficRow& row : form.trafficRows) {
        form.flags.tickPrecedence(row.precedence());
    }

    // The check-in goes to disk before its traffic, so a failure leaves nothing half-logged
    // and the operator can press Add Record again.
    const DatabaseResult<qint64> recno = insertCheckIn(form, logTimeNow());
    if (!recno.ok()) {
        outcome.error = recno.error();
        return outcome;
    }
    outcome.recno = recno.value();

    storeTraffic(form, kindCode, outcome);

    form.callsign.clear();
    form.name.clear();
    form.location.clear();
    form.state.clear();
    form.options.clear();
    form.masterComment.clear();
    form.nameEdited = 0;
    return outcome;
}

bool CheckInEntry::updateCall(const CheckInForm& form) {
    const QString callsign = form.callsign.trimmed().toUpper();
    if (callsign.isEmpty() || !m_master.isOpen() || m_currentMasterCallsign.toUpper() != callsign) {
        return false;
    }
    QSqlQuery query(m_master.connection());
    query.prepare(QStringLiteral("UPDATE Callmast SET fname = ?, location = ?, state = ? "
                                 "WHERE rowid = (SELECT rowid FROM Callmast WHERE callsign = ? "
                                 "COLLATE NOCASE ORDER BY rowid LIMIT 1)"));
    query.addBindValue(form.name);
    query.addBindValue(form.location);
    query.addBindValue(form.state);
    query.addBindValue(callsign);
    return query.exec() && query.numRowsAffected() == 1;
}

bool CheckInEntry::addMasterStation(const CheckInForm& form) {
    if (!m_master.isOpen()) {
        return false;
    }
    QSqlQuery query(m_master.connection());
    query.prepare(QStringLiteral(
        "INSERT INTO Callmast (callsign, fname, location, state) VALUES (?, ?, ?, ?)"));
    query.addBindValue(form.callsign);
    query.addBindValue(form.name);
    query.addBindValue(form.location);
    query.addBindValue(form.state);
    if (!query.exec()) {
        return false;
    }
    CallsignMatching::stationAdded(form.callsign);
    return true;
}

DatabaseResult<qint64> CheckInEntry::insertCheckIn(const CheckInForm& form,
                                                   const QString& logTime) {
    if (!m_netLog.isOpen()) {
        return DatabaseError(QStringLiteral("The net log is not open."));
    }
    const CheckInFlags& flags = form.flags;
    QSqlQuery query(m_netLog.connection());
    query.prepare(QStringLiteral(
        "INSERT INTO net (callsign, name, location, state, logtime, emergency, priority, "
        "traffic, welfare, informal, inout, out, qrp, mobile, mm, spare5) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& value :
         {QVariant(form.callsign), QVariant(form.name), QVariant(form.location),
          QVariant(form.state), QVariant(logTime), QVariant(int(flags.emergency)),
          QVariant(int(flags.priority)), QVariant(int(flags.traffic)), QVariant(int(flags.welfare)),
          QVariant(int(flags.informal)), QVariant(int(flags.inOut)), QVariant(int(flags.inOut)),
          QVariant(int(flags.portable)), QVariant(int(flags.mobile)), QVariant(int(flags.fixed)),
          QVariant(form.masterComment)}) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        return DatabaseError(QStringLiteral("The check-in of %1 could not be logged: %2")
                                 .arg(form.callsign, query.lastError().text()));
    }
    return query.lastInsertId().toLongLong();
}

void CheckInEntry::storeTraffic(CheckInForm& form, const QString& kindCode, Outcome& outcome) {
    const std::array<TrafficRow, CheckInForm::trafficRowCount> typed = form.trafficRows;
    QString reason;
    // One flush for all rows of the check-in.
    const bool inOneTransaction = m_inNetTraffic.isOpen() && m_inNetTraffic.beginTransaction().ok();
    for (int i = 0; i < CheckInForm::trafficRowCount; ++i) {
        TrafficRow& row = form.trafficRows[i];
        if (!row.isAnnounced()) {
            row = TrafficRow{};
            continue;
        }
        const Result<> stored = insertTraffic(form.callsign, row, kindCode);
        if (stored.ok()) {
            ++outcome.trafficRecordsAdded;
            row = TrafficRow{};
        } else {
            outcome.unstoredTrafficRows.append(i + 1);
            reason = stored.errorMessage();
        }
    }
    if (inOneTransaction) {
        if (const DatabaseError committed = m_inNetTraffic.commitTransaction(); !committed.ok()) {
            reason = committed.message();
            m_inNetTraffic.rollbackTransaction();
            outcome.trafficRecordsAdded = 0;
            outcome.unstoredTrafficRows.clear();
            for (int i = 0; i < CheckInForm::trafficRowCount; ++i) {
                if (typed[i].isAnnounced()) {
                    form.trafficRows[i] = typed[i];
                    outcome.unstoredTrafficRows.append(i + 1);
                }
            }
        }
    }
    if (outcome.unstoredTrafficRows.isEmpty()) {
        return;
    }
    QStringList rows;
    for (const int number : std::as_const(outcome.unstoredTrafficRows)) {
        rows << QString::number(number);
    }
    const QString trafficList = QDir::toNativeSeparators(
        QFileInfo(m_netLog.path()).dir().filePath(QStringLiteral("nettrfc.mdb")));
    outcome.trafficProblem =
        QStringLiteral("The check-in of %1 was logged, but its traffic in %2 %3 could not be "
                       "stored in %4 (%5). %6 still in the form.")
            .arg(form.callsign, rows.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows"),
                 rows.join(QStringLiteral(", ")), trafficList, reason,
                 rows.size() == 1 ? QStringLiteral("The row is") : QStringLiteral("The rows are"));
}

Result<> CheckInEntry::insertTraffic(const QString& callsign, const TrafficRow& row,
                                     const QString& kindCode) {
    if (!m_inNetTraffic.isOpen()) {
        return Failure(QStringLiteral("the in-net traffic list is missing or cannot be opened"));
    }
    const std::optional<TrafficPrecedence> precedence =
        TrafficPrecedence::fromLetter(row.precedence());
    QSqlQuery query(m_inNetTraffic.connection());
    query.prepare(QStringLiteral(
        "INSERT INTO \"query1\" (callsignfrom, \"traffic#\", goingto, priority, \"priority#\", "
        "\"station#\") VALUES (?, ?, ?, ?, ?, ?)"));
    query.addBindValue(callsign);
    query.addBindValue(row.count);
    query.addBindValue(row.destination);
    query.addBindValue(precedence ? precedence->word : QString());
    query.addBindValue(precedence ? precedence->rank : QString());
    query.addBindValue(kindCode);
    if (!query.exec()) {
        return Failure(query.lastError().text());
    }
    return {};
}
