#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement stepped straight on the SQLite handle of a Qt Sql connection, for the
// loops over a million rows where a QSqlQuery per row costs more than the work itself.
// Values are always bound; the SQL text is our own. Used on the thread that owns the connection.
class SqliteStatement {
public:
    SqliteStatement(const QSqlDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return m_statement != nullptr; }
    // Binds text to the 1-based parameter.
    void bindText(int parameter, const QString& text);
    void bindInteger(int parameter, qint64 value);
    // True while a row is ready; false when done or failed (see failed()).
    bool nextRow();
    // Runs a statement that returns no rows; false on failure.
    bool run();
    bool failed() const { return m_failed; }
    void reset();

    QString text(int column) const;
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;
    QString errorMessage() const;

private:
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_failed = false;
};
