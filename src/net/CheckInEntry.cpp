#include "CheckInEntry.h"

#include "FolderNetQueries.h"
#include "NetStore.h"
#include "NetTimeText.h"
#include "TrafficPrecedence.h"
#include "callsigns/MasterCallsignStore.h"
#include "shell/SharedState.h"

#include <QSet>
#include <QUuid>

namespace {
QString logTimeNow() {
    SharedState& state = SharedState::instance();
    if (state.useUtc()) {
        return NetTimeText::twentyFourHour(state.readUtcNow().toUTC().time());
    }
    return NetTimeText::twentyFourHour(state.clock().localNow().time());
}
} // namespace

CheckInEntry::CheckInEntry(std::shared_ptr<NetStore> net,
                           std::shared_ptr<MasterCallsignStore> master)
    : m_net(std::move(net)), m_master(std::move(master)) {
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
    return m_net->previousCheckIns(callsign).valueOr(std::nullopt);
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

    // A failure may only have lost the answer: sent again as it was, the check-in keeps its
    // entry id, so the store finds it rather than logging it twice.
    if (const QVariantMap content = FolderNetQueries::checkInFields(form, QString());
        content != m_unconfirmed || m_unconfirmedEntryId.isEmpty()) {
        m_unconfirmed = content;
        m_unconfirmedEntryId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    form.entryId = m_unconfirmedEntryId;

    // The check-in goes to disk before its traffic, so a failure leaves nothing half-logged
    // and the operator can press Add Record again.
    const Result<qint64> recno = m_net->addCheckIn(form, logTimeNow());
    if (!recno.ok()) {
        outcome.logged = *recno.failure();
        return outcome;
    }
    m_unconfirmedEntryId.clear();
    outcome.recno = recno.value();

    // Only a logged station joins the master call signs. A failure to add it does not undo the
    // check-in; the operator is told.
    if (!station && m_master) {
        outcome.masterUpdated = addMasterStation(form);
        outcome.masterStationAdded = outcome.masterUpdated.ok();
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

void CheckInEntry::storeTraffic(CheckInForm& form, const QString& kindCode, Outcome& outcome) {
    QList<int> announced;
    QList<AnnouncedTraffic> traffic;
    for (int i = 0; i < CheckInForm::trafficRowCount; ++i) {
        TrafficRow& row = form.trafficRows[i];
        if (!row.isAnnounced()) {
            row = TrafficRow{};
            continue;
        }
        const std::optional<TrafficPrecedence> precedence =
            TrafficPrecedence::fromLetter(row.precedence());
        announced.append(i);
        traffic.append({form.callsign, row.count, row.destination,
                        precedence ? precedence->word : QString(),
                        precedence ? precedence->rank : QString(), kindCode});
    }
    if (traffic.isEmpty()) {
        return;
    }
    const QList<Result<>> stored = m_net->addTraffic(traffic);
    QString reason;
    for (qsizetype at = 0; at < stored.size(); ++at) {
        const int i = announced.at(at);
        if (stored.at(at).ok()) {
            ++outcome.trafficRecordsAdded;
            form.trafficRows[i] = TrafficRow{};
        } else {
            outcome.unstoredTrafficRows.append(i + 1);
            reason = stored.at(at).errorMessage();
        }
    }
    if (outcome.unstoredTrafficRows.isEmpty()) {
        return;
    }
    QStringList rows;
    for (const int number : std::as_const(outcome.unstoredTrafficRows)) {
        rows << QString::number(number);
    }
    outcome.trafficStored = Failure(
        QStringLiteral("The check-in of %1 was logged, but its traffic in %2 %3 could not be "
                       "stored in %4 (%5). %6 still in the form.")
            .arg(form.callsign, rows.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows"),
                 rows.join(QStringLiteral(", ")), m_net->inNetTrafficLocation(), reason,
                 rows.size() == 1 ? QStringLiteral("The row is") : QStringLiteral("The rows are")));
}

CheckInEntry::BatchOutcome CheckInEntry::addCheckIns(const QStringList& callsigns,
                                                     bool addUnknownToMaster) {
    BatchOutcome outcome;
    const QString logTime = logTimeNow();
    QList<CheckInForm> forms;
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
        forms << form;
    }
    outcome.logged = m_net->addCheckIns(forms, logTime);
    if (!outcome.logged.ok()) {
        return outcome;
    }
    for (const CheckInForm& form : std::as_const(forms)) {
        outcome.callsigns << form.callsign;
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
            outcome.masterUpdated = added;
            if (ownTransaction) {
                outcome.masterStationsAdded = 0; // the failed bulk was rolled back whole
            }
            return;
        }
        ++outcome.masterStationsAdded;
    }
    if (ownTransaction) {
        if (const Result<> committed = m_master->commitBulk(); !committed.ok()) {
            outcome.masterUpdated = committed;
            outcome.masterStationsAdded = 0;
        }
    }
}
