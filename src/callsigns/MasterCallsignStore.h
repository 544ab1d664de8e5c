#pragma once

#include "CallsignIndex.h"
#include "LicenceDetails.h"
#include "MasterRecord.h"
#include "shell/Database.h"
#include "shell/PagedGridModel.h"
#include "shell/Result.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class SqliteStatement;

// The one owner of the master call-sign table `Callmast`: every read and write of it goes
// through here, and the in-memory call-sign index is kept in step with every change.
//
// The index is read from the table when first needed. When it can't be read, the failure is
// kept for one window to report (takeFailureToReport) and every look-up answers from the table.
// Call signs are stored upper-cased and matched literally, ignoring case. A change committed by
// another connection or program (a licence import from cron, say) is noticed at the next
// look-up, and the index is read again.
//
// A database made by an earlier version is brought up to date on first open by numbered schema
// steps (indexes, the licence table), recorded in its user_version; a step that can't be applied leaves the
// database working as it was, and its failure is reported the same way.
//
// Used on the thread of its database's connection (the UI thread for the program's store).
class MasterCallsignStore {
public:
    explicit MasterCallsignStore(Database database);
    ~MasterCallsignStore();
    MasterCallsignStore(const MasterCallsignStore&) = delete;
    MasterCallsignStore& operator=(const MasterCallsignStore&) = delete;

    // The store of a master database file, one for all its users while any of them holds it,
    // so the net window and the maintenance window share one index. Applies the schema steps.
    static Result<std::shared_ptr<MasterCallsignStore>> shared(const QString& path);

    // Applies the schema steps the database has not had yet.
    Result<> upgradeSchema();
    static int schemaVersion();

    const Database& database() const { return m_database; }

    // Reads the index when it has not been read; a failure is reported once, then the table
    // answers every look-up.
    Result<> loadIndex();
    bool indexLoaded() const { return m_indexState == IndexState::Loaded; }
    // The table was changed through another connection (an import on its own thread): the index
    // is read again when next needed.
    void forgetIndex();
    // A failure the operator should hear of once (the index or a schema step), handed out once.
    std::optional<Failure> takeFailureToReport();

    // The first record (in stored order) whose call sign is the text, ignoring case.
    Result<std::optional<MasterRecord>> find(const QString& callsign);
    Result<bool> contains(const QString& callsign);
    // The given fields (names of our own vocabulary) of that same record, for peers on the
    // network that ask for a station's whole record; nullopt when no record has the call sign.
    Result<std::optional<QStringList>> fieldsOf(const QString& callsign,
                                                const QStringList& fieldNames);
    // Distinct call signs that contain the text literally (ignoring case), upper-cased and sorted
    // without regard to case; at most `limit` of them, all when negative. Empty text gives none.
    Result<QStringList> callsignsContaining(const QString& text, int limit = -1);
    Result<bool> isEmpty();

    // Appends a record; the call sign is stored upper-cased.
    Result<> add(const MasterRecord& record);
    // Writes name, location and state into the first record of the call sign; false when no
    // record has it.
    Result<bool> updateStation(const MasterRecord& record);
    // Sets one grid column (0 call sign ... 4 comments) of the record with the key.
    Result<> setField(qint64 key, int column, const QString& text);
    // Deletes the record with the key when it still holds the call sign given (ignoring case);
    // false when it does not, as after a change elsewhere, and nothing is deleted then.
    Result<bool> remove(qint64 key, const QString& callsign);
    // Deletes every record (and every licence) in one transaction (all or nothing), then appends
    // one blank record, as a fresh database has, whatever the deletion's outcome.
    Result<> zap();

    // Where a grid reads a saved view from, in the view's order. Unknown views are refused.
    Result<PagedGridModel::Source> gridSource(const QString& viewName) const;
    // The key of the first record, in view order, whose call sign contains the text.
    Result<std::optional<qint64>> firstKeyContaining(const QString& viewName, const QString& text);

    // For the export: records with a call sign, in stored order (key, then the five fields), and
    // their keys in the view's order.
    Result<int> countWithCallsign();
    Result<std::unique_ptr<SqliteStatement>> recordsInStoredOrder();
    Result<std::unique_ptr<SqliteStatement>> keysWithCallsignInView(const QString& viewName);

    // For the import: records stored between beginBulk and commitBulk go in one transaction and
    // reach the index once committed; rollbackBulk forgets them. When the records expected are
    // many for the table's size, its indexes are dropped inside the transaction and built again
    // before it commits, which costs less than keeping them in step record by record.
    Result<> beginBulk(qint64 expectedRecords = 0);
    Result<> addInBulk(const MasterRecord& record);
    Result<> commitBulk();
    void rollbackBulk();
    bool inBulk() const { return m_bulkInsert != nullptr; }
    // Call signs added in the open bulk transaction.
    const QSet<QString>& uncommitted() const { return m_uncommitted; }

    // The licence imported for a call sign (ignoring case); nullopt when there is none.
    Result<std::optional<LicenceDetails>> licenceOf(const QString& callsign);
    // The key of the first record (by key) of each stored call sign, upper-cased, that `wanted`
    // answers true for; one pass over the table.
    Result<QHash<QString, qint64>>
    firstKeysOf(const std::function<bool(const QString& callsign)>& wanted);
    // For the licence import, inside beginBulk and commitBulk. Writes a licence's name, location
    // and state into the record with the key; an empty value leaves the stored one. Keeping the
    // operator's fields leaves a name that is there, the comments and the contact fields; not
    // keeping them replaces the name and empties the others.
    enum class OperatorFields { Keep, Replace };
    Result<> updateInBulk(qint64 key, const MasterRecord& record, OperatorFields operatorFields);
    // Stores or replaces the licence of its call sign.
    Result<> storeLicenceInBulk(const LicenceDetails& licence);

private:
    enum class IndexState { NotLoaded, Loaded, Failed };

    Result<QString> storedView(const QString& viewName) const;
    Result<bool> containsInTable(const QString& callsign);
    Result<QStringList> containingInTable(const QString& text, int limit);
    Result<> readIndex();
    // SQLite's count of commits by other connections; -1 when it can't be read.
    qint64 dataVersion();
    Result<> dropIndexes();
    void indexAdd(const QString& callsign);
    void indexRemove(const QString& callsign);

    Database m_database;
    CallsignIndex m_index;
    IndexState m_indexState = IndexState::NotLoaded;
    std::optional<Failure> m_indexFailure;
    std::optional<Failure> m_failureToReport;
    Result<SqliteStatement*> bulkStatement(std::unique_ptr<SqliteStatement>& statement,
                                           const char* sql);

    qint64 m_indexDataVersion = -1;
    std::unique_ptr<SqliteStatement> m_bulkInsert;
    std::unique_ptr<SqliteStatement> m_bulkKeepUpdate;
    std::unique_ptr<SqliteStatement> m_bulkReplaceUpdate;
    std::unique_ptr<SqliteStatement> m_bulkLicence;
    QSet<QString> m_uncommitted;
    QStringList m_droppedIndexes; // their CREATE statements, to run again before the commit
};
