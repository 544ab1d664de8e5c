#include "CheckInEntry.h"

#include "NetTimeText.h"
#include "TrafficPrecedence.h"
#include "callsigns/MasterCallsignStore.h"
#include "shell/SharedState.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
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

CheckInEntry::CheckInEntry(Database netLog, std::shared_ptr<MasterCallsignStore> master,
                           Database inNetTraffic)
    : m_netLog(std::move(netLog)), m_master(std::move(master)),
      m_inNetTraffic(std::move(inNetTraffic)) {
}

std::optional<MasterStation> CheckInEntry::lookUp(const QString& callsign) {
    if (!m_master) {
        return std::nullopt;
    }
    const Result<std::optional<MasterRecord>> found = m_master->find(callsign);
    if (!found.ok() || !found.value()) {
        return std::nullopt;
    }
    const MasterRecord& record = *found.value();
    m_currentMasterCallsign = record.callsign;
    return MasterStation{record.callsign, record.fname, record.location, record.state,
                         record.comments};
}

std::optional<PreviousCheckIns> CheckInEntry::previousCheckIns(const QString& callsign) const {
    return PreviousCheckIns::find(m_netLog, callsign).valueOr(std::nullopt);
}

QString CheckInEntry::licenceHint(const QString& callsign) const {
    const std::optional<LicenceDetails> licence =
        m_master ? m_master->licenceOf(callsign).valueOr(std::nullopt) : std::nullopt;
    return licence ? licence->hint(SharedState::instance().clock().localNow().date()) : QString();
}

QStringList CheckInEntry::matchingCallsigns(const QString& text, int limit) const {
    return m_master ? m_master->callsignsContaining(text, limit).valueOr({}) : QStringList();
}

std::optional<Failure> CheckInEntry::takeMasterFailureToReport() {
    return m_master ? m_master->takeFailureToReport() : std::nullopt;
}

CheckInEntry::Outcome CheckInEntry::addRecord(CheckInForm& form) {
    Outcome outcome;
    form.callsign = form.callsign.trimmed().toUpper();
    if (form.callsign.isEmpty()) {
        outcome.logged = Failure(QStringLiteral("No call sign to log."));
        return outcome;
    }

    const std::optional<MasterStation> station = lookUp(form.callsign);
    if (station) {
        if (form.nameEdited == 0) {
            form.name = station->name;
            form.location = station->location;
            form.state = station->state;
        }
        form.nameEdited = 0;
    } else {
        form.nameEdited = 1;
    }

    form.flags.tickOptionLetters(form.options);
    const QString kindCode = form.flags.stationKindCode();
    for (const TrafficRow& row : form.trafficRows) {
        form.flags.tickPrecedence(row.precedence());
    }

    // The check-in goes to disk before its traffic, so a failure leaves nothing half-logged
    // and the operator can press Add Record again.
    const Result<qint64> recno = insertCheckIn(form, logTimeNow());
    if (!recno.ok()) {
        outcome.logged = *recno.failure();
        return outcome;
    }
    outcome.recno = recno.value();

    // Only a logged station joins the master call signs. A failure to add it does not undo the
    // check-in; the operator is told.
    if (!station && m_master) {
        const Result<> added = addMasterStation(form);
        outcome.masterStationAdded = added.ok();
        outcome.masterProblem = added.errorMessage();
    }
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

Result<bool> CheckInEntry::updateCall(const CheckInForm& form) {
    const QString callsign = form.callsign.trimmed().toUpper();
    if (callsign.isEmpty() || !m_master || m_currentMasterCallsign.toUpper() != callsign) {
        return false;
    }
    return m_master->updateStation({callsign, form.name, form.location, form.state, {}});
}

Result<> CheckInEntry::addMasterStation(const CheckInForm& form) {
    return m_master->add({form.callsign, form.name, form.location, form.state, {}});
}

Result<qint64> CheckInEntry::insertCheckIn(const CheckInForm& form, const QString& logTime) {
    if (!m_netLog.isOpen()) {
        return Failure(QStringLiteral("The net log is not open."));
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
        return Failure(QStringLiteral("The check-in of %1 could not be logged in %2: %3")
                           .arg(form.callsign, QDir::toNativeSeparators(m_netLog.path()),
                                query.lastError().text()));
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
        if (const Result<> committed = m_inNetTraffic.commitTransaction(); !committed.ok()) {
            reason = committed.errorMessage();
            (void)m_inNetTraffic.rollbackTransaction();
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
        m_inNetTraffic.isOpen()
            ? m_inNetTraffic.path()
            : QFileInfo(m_netLog.path()).dir().filePath(QStringLiteral("nettrfc.mdb")));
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

CheckInEntry::BatchOutcome CheckInEntry::addCheckIns(const QStringList& callsigns,
                                                     bool addUnknownToMaster) {
    BatchOutcome outcome;
    if (!m_netLog.isOpen()) {
        outcome.logged = Failure(QStringLiteral("The net log is not open."));
        return outcome;
    }
    if (Result<> begun = m_netLog.beginTransaction(); !begun.ok()) {
        outcome.logged = begun;
        return outcome;
    }
    const QString logTime = logTimeNow();
    QList<CheckInForm> unknown;
    QSet<QString> unknownCallsigns;
    for (const QString& callsign : callsigns) {
        CheckInForm form;
        form.callsign = callsign.trimmed().toUpper();
        if (form.callsign.isEmpty()) {
            continue;
        }
        // As in Add Record, a look-up that fails finds nothing.
        const std::optional<MasterRecord> station =
            m_master ? m_master->find(form.callsign).valueOr(std::nullopt) : std::nullopt;
        if (station) {
            form.name = station->fname;
            form.location = station->location;
            form.state = station->state;
        } else if (!unknownCallsigns.contains(form.callsign)) {
            unknownCallsigns.insert(form.callsign);
            unknown << form;
        }
        if (const Result<qint64> recno = insertCheckIn(form, logTime); !recno.ok()) {
            (void)m_netLog.rollbackTransaction();
            outcome.logged = *recno.failure();
            return outcome;
        }
        outcome.callsigns << form.callsign;
    }
    if (Result<> committed = m_netLog.commitTransaction(); !committed.ok()) {
        (void)m_netLog.rollbackTransaction();
        outcome.callsigns.clear();
        outcome.logged =
            Failure(QStringLiteral("The check-ins of %1 could not be logged in %2: %3")
                        .arg(callsigns.join(QStringLiteral(", ")),
                             QDir::toNativeSeparators(m_netLog.path()), committed.errorMessage()));
        return outcome;
    }
    if (addUnknownToMaster && m_master && !unknown.isEmpty()) {
        addMasterStations(unknown, outcome);
    }
    return outcome;
}

void CheckInEntry::addMasterStations(const QList<CheckInForm>& forms, BatchOutcome& outcome) {
    // A bulk transaction someone else has open is theirs to commit: add one by one then.
    const bool ownTransaction = !m_master->inBulk();
    for (const CheckInForm& form : forms) {
        const Result<> added = ownTransaction ? m_master->addInBulk({form.callsign, {}, {}, {}, {}})
                                              : addMasterStation(form);
        if (!added.ok()) {
            outcome.masterProblem = added.errorMessage();
            if (ownTransaction) {
                outcome.masterStationsAdded = 0; // the failed bulk was rolled back whole
            }
            return;
        }
        ++outcome.masterStationsAdded;
    }
    if (ownTransaction) {
        if (const Result<> committed = m_master->commitBulk(); !committed.ok()) {
            outcome.masterProblem = committed.errorMessage();
            outcome.masterStationsAdded = 0;
        }
    }
}
