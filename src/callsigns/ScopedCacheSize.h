#pragma once

#include <QSqlDatabase>

// Gives a connection a larger page cache for one bulk step and puts the old size back after.
// A million call signs are spread over tens of megabytes of table and index pages; with the
// default two-megabyte cache every insert or look-up in random order goes back to the file.
class ScopedCacheSize {
public:
    static constexpr int kBulkKibibytes = 128 * 1024;
    // SQLite's own default.
    static constexpr int kIndexSortKibibytes = 2000;

    explicit ScopedCacheSize(QSqlDatabase connection, int kibibytes = kBulkKibibytes);
    ~ScopedCacheSize();
    ScopedCacheSize(const ScopedCacheSize&) = delete;
    ScopedCacheSize& operator=(const ScopedCacheSize&) = delete;

private:
    QSqlDatabase m_connection;
    int m_previous = 0;
    bool m_changed = false;
};
