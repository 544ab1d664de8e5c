#pragma once

#include "MasterRecord.h"
#include "shell/Database.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class CallsignIndex;
class MasterCsvReader;
class ScopedCacheSize;
class SqliteStatement;

// Imports a CSV file into the master table in slices, so the caller can show progress and let
// the window breathe between them; records are stored in transactions of many records each.
// A call sign already stored (the index says so, ignoring case) or read earlier from the file
// is skipped and never overwritten, as is a record whose call sign is empty or holds control
// characters. Call signs are stored upper-cased and reported to the index once committed.
// stop() (also on destruction) commits what was read, so an import cut short keeps it.
//
// UI thread (the thread of the database's connection); a slice takes some tens of milliseconds.
class MasterCsvImporter {
public:
    static constexpr int kRecordsPerSlice = 5000;
    static constexpr int kRecordsPerTransaction = 100000;

    MasterCsvImporter(Database database, CallsignIndex& index,
                      int recordsPerTransaction = kRecordsPerTransaction);
    ~MasterCsvImporter();

    // Opens the file and, when the table is empty, stores the seed record first.
    DatabaseError start(const QString& filePath);
    // Reads up to kRecordsPerSlice records; false once the file is done or a step failed.
    bool importSlice();
    // Commits the records read so far and ends the import.
    void stop();
    // The failure that ended the import, if any.
    const DatabaseError& error() const { return m_error; }

    qint64 bytesRead() const;
    qint64 totalBytes() const { return m_bytes.size(); }
    // Records added so far, those of the open transaction included.
    int addedCount() const { return m_added + static_cast<int>(m_uncommitted.size()); }
    int skippedCount() const { return m_skipped; }

private:
    bool storeRecord(const QString& callsign, const MasterRecord& record);
    bool commit();
    bool fail(const QString& message);

    Database m_database;
    CallsignIndex& m_index;
    const int m_recordsPerTransaction;
    QFile m_file;
    QByteArrayView m_bytes;
    QByteArray m_readBytes; // when the file can't be mapped
    std::unique_ptr<MasterCsvReader> m_reader;
    std::unique_ptr<ScopedCacheSize> m_cacheSize;
    std::unique_ptr<SqliteStatement> m_insert;
    bool m_inTransaction = false;
    QSet<QString> m_uncommitted; // call signs stored in the open transaction
    DatabaseError m_error;
    bool m_finished = false;
    int m_added = 0;
    int m_skipped = 0;
};
