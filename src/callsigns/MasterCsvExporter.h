#pragma once

#include "shell/Database.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <memory>

class ScopedCacheSize;
class SqliteStatement;

// Exports the master table to a CSV file in the order of a saved view, in batches so the
// caller can show progress. Every record with a call sign is written (a record without one could
// never be read back). The file is Windows-1252 unless a record holds a character that code
// page lacks; then the whole file is written again as UTF-8 with a byte-order mark, so nothing
// is lost. The file is replaced only when finish() succeeds; an export stopped early leaves an
// existing file as it was.
//
// UI thread (the thread of the database's connection).
class MasterCsvExporter {
public:
    static constexpr int kBatchSize = 20000;

    explicit MasterCsvExporter(Database database);
    ~MasterCsvExporter();

    DatabaseError start(const QString& viewName, const QString& filePath);
    // Writes up to kBatchSize records; false once the view is done or a step failed.
    bool exportBatch();
    // Puts the written file in place of the old one.
    DatabaseError finish();
    bool isFinished() const { return m_finished; }
    const DatabaseError& error() const { return m_error; }

    int writtenCount() const { return m_written; }
    int totalCount() const { return m_total; }
    bool isUtf8() const { return m_utf8; }

private:
    bool fail(const QString& message);
    bool restartAsUtf8();

    Database m_database;
    QString m_viewName;
    QSaveFile m_file;
    std::unique_ptr<ScopedCacheSize> m_cacheSize;
    std::unique_ptr<SqliteStatement> m_select;
    QByteArray m_buffer;
    DatabaseError m_error;
    bool m_utf8 = false;
    bool m_finished = false;
    int m_written = 0;
    int m_total = 0;
};
