#pragma once

#include "MasterRecord.h"
#include "shell/Result.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class MasterCallsignStore;
class MasterCsvReader;
class ScopedCacheSize;

// Imports a CSV file into the master table in slices, so the caller can show progress and stop
// between them; the records go in one transaction (or, when asked, in transactions of a given
// number of records).
// A call sign already stored (ignoring case) or read earlier from the file is skipped and never
// overwritten, as is a record whose call sign is empty or holds control characters. Call signs
// are stored upper-cased.
// stop() (also on destruction) commits what was read, so an import cut short keeps it.
//
// UI thread (the thread of the database's connection); a slice takes some tens of milliseconds.
class MasterCsvImporter {
public:
    static constexpr int kRecordsPerSlice = 5000;
    static constexpr int kWholeFile = 0;

    explicit MasterCsvImporter(MasterCallsignStore& store, int recordsPerTransaction = kWholeFile);
    ~MasterCsvImporter();

    // Opens the file and, when the table is empty, stores the seed record first. A file that is
    // not text is refused before anything is stored.
    Result<> start(const QString& filePath);
    // Reads up to kRecordsPerSlice records; false once the file is done or a step failed.
    bool importSlice();
    // Commits the records read so far and ends the import.
    void stop();
    // The failure that ended the import, if any.
    const std::optional<Failure>& failure() const { return m_failure; }

    qint64 bytesRead() const;
    qint64 totalBytes() const { return m_bytes.size(); }
    // Records added so far, those of the open transaction included.
    int addedCount() const;
    int skippedCount() const { return m_skipped; }

private:
    bool commit();
    bool fail(const Failure& failure);

    MasterCallsignStore& m_store;
    const int m_recordsPerTransaction;
    QFile m_file;
    QByteArrayView m_bytes;
    QByteArray m_readBytes; // when the file can't be mapped
    std::unique_ptr<MasterCsvReader> m_reader;
    std::unique_ptr<ScopedCacheSize> m_cacheSize;
    std::optional<Failure> m_failure;
    bool m_finished = false;
    int m_added = 0;
    int m_skipped = 0;
};
