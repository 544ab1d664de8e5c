#pragma once

#include "CheckInForm.h"
#include "MasterStation.h"
#include "PreviousCheckIns.h"
#include "shell/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class MasterCallsignStore;
class NetStore;

// Add Record and Update Call over the open net's store (its log and in-net traffic list, which a
// net may lack) and the master call-sign store (which a net may lack too).
// Times come from SharedState's clock and its UTC setting. UI thread only.
class CheckInEntry {
public:
    struct Outcome {
        Result<> logged;  // failed: the check-in was not logged; the form keeps what was typed
        qint64 recno = 0; // of the new check-in
        int trafficRecordsAdded = 0;
        // Announced traffic rows (1 to 6) that could not be stored; they stay in the form.
        QList<int> unstoredTrafficRows;
        // Failed, naming the traffic list and the rows, when a row was not stored.
        Result<> trafficStored;
        bool masterStationAdded = false;
        // Failed when a new station could not be added to the master call signs; the check-in
        // counts.
        Result<> masterUpdated;
        bool ok() const { return logged.ok(); }
    };

    CheckInEntry(std::shared_ptr<NetStore> net, std::shared_ptr<MasterCallsignStore> master);

    // The master record whose call sign equals the text (upper-cased, matched literally).
    // A found record becomes the master source's current record, the one Update Call changes.
    // A look-up that fails finds nothing, as the entry row passes such failures over.
    std::optional<MasterStation> lookUp(const QString& callsign);
    QString currentMasterCallsign() const { return m_currentMasterCallsign; }
    // The station's check-ins in this net's log; none when it has none or the log can't be
    // read (the hint is an aid, and Add Record reports a log that fails).
    std::optional<PreviousCheckIns> previousCheckIns(const QString& callsign) const;
    // "General, expires 2031-05" for a station whose licence was imported; empty otherwise.
    QString licenceHint(const QString& callsign) const;
    // Master call signs containing the text, sorted, at most `limit` (all when negative); none
    // when the search fails.
    QStringList matchingCallsigns(const QString& text, int limit = -1) const;
    // Why the master call signs are searched slowly, once, for the window to say.
    std::optional<Failure> takeMasterFailureToReport();

    // Logs the form as a check-in. On success the form is left as the entry row shows it next:
    // call sign, name, location, state, options, master comment and every stored traffic row
    // cleared, flags as ticked, nameEdited 0. A blank call sign logs nothing.
    Outcome addRecord(CheckInForm& form);

    // Check-ins from elsewhere by call sign alone, arriving many at once (remote check-ins):
    // each filled in from its master record as Add Record does, all stored in one transaction
    // of the net log, so all are logged or none. Stations not in the master database are added
    // to it afterwards, in one transaction of their own, when addUnknownToMaster; the current
    // master record of Update Call stays as it was.
    struct BatchOutcome {
        Result<> logged;       // failed: none of the call signs was logged
        QStringList callsigns; // as logged (upper-cased), in order
        int masterStationsAdded = 0;
        // Failed when unknown stations could not be added to the master call signs; the
        // check-ins count.
        Result<> masterUpdated;
        bool ok() const { return logged.ok(); }
    };
    BatchOutcome addCheckIns(const QStringList& callsigns, bool addUnknownToMaster);

    // Writes name, location and state into the master record of the form's call sign, only
    // when that record is the current one. True when a record was changed.
    Result<bool> updateCall(const CheckInForm& form);

private:
    Result<> addMasterStation(const CheckInForm& form);
    void storeTraffic(CheckInForm& form, const QString& kindCode, Outcome& outcome);
    void addMasterStations(const QList<CheckInForm>& forms, BatchOutcome& outcome);

    std::shared_ptr<NetStore> m_net;
    std::shared_ptr<MasterCallsignStore> m_master;
    QString m_currentMasterCallsign;
    // The check-in whose storing failed, as it would be stored, and its entry id: sent again
    // unchanged, it keeps the id.
    QVariantMap m_unconfirmed;
    QString m_unconfirmedEntryId;
};
