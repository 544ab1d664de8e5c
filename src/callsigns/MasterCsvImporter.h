#pragma once

#include "shell/Database.h"

#include <QFile>
#include <QString>
#include <memory>

class CallsignIndex;
class MasterCsvReader;
class SqliteStatement;

// Imports a CSV file into the master table in batches, each one transaction, so the caller can
// show progress and let the window breathe between them. A call sign already stored (the index
// says so, ignoring case) or read earlier from the file is skipped and never overwritten, as is
// a record whose call sign is empty or holds control characters. Batches already committed stay
// when the caller stops early. Call signs are stored upper-cased and reported to the index.
//
// UI thread (the thread of the database's connection); each batch takes a few tens of
// milliseconds.
class MasterCsvImporter {
public:
    static constexpr int kBatchSize = 10000;

    MasterCsvImporter(Database database, CallsignIndex& index);
    ~MasterCsvImporter();

    // Opens the file and, when the table is empty, stores the seed record first.
    DatabaseError start(const QString& filePath);
    // Imports up to kBatchSize records; false once the file is done or a step failed.
    bool importBatch();
    bool isFinished() const { return m_finished; }
    // The failure that ended the import, if any.
    const DatabaseError& error() const { return m_error; }

    qint64 bytesRead() const;
    qint64 totalBytes() const { return m_bytes.size(); }
    int addedCount() const { return m_added; }
    int skippedCount() const { return m_skipped; }

private:
    bool fail(const QString& message);

    Database m_database;
    CallsignIndex& m_index;
    QFile m_file;
    QByteArrayView m_bytes;
    QByteArray m_readBytes; // when the file can't be mapped
    std::unique_ptr<MasterCsvReader> m_reader;
    std::unique_ptr<SqliteStatement> m_insert;
    DatabaseError m_error;
    bool m_finished = false;
    int m_added = 0;
    int m_skipped = 0;
};
