#pragma once

#include "Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

// One open database file (SQLite through Qt Sql). Used on the thread that opened it.
//
// A Database is a shared handle, cheap to copy: copies use one connection of their own (uniquely
// named), removed when the last of them goes. close() closes the connection for all of them;
// their later steps then fail with an error.
// Every open sets synchronous=FULL, so a stored record survives a crash or power loss.
class Database {
public:
    enum class ObjectKind { None, Table, View };

    Database();
    ~Database();
    Database(const Database&);
    Database& operator=(const Database&);
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // Opens an existing database file; when no file has exactly the name given, the one file of
    // that folder whose name differs only in case. A missing file is an error (none is created);
    // a file that is not a database is an error naming it, and the file is left untouched.
    // open() points this handle at a new connection; other copies keep the old one.
    static Result<Database> openFile(const QString& path);
    Result<> open(const QString& path);

    bool isOpen() const;
    QString path() const;
    // Closes the connection for every copy of this handle.
    void close();

    // The connection, for code that runs prepared statements of its own (bulk import, grid
    // models). Use bound values for every outside text. Invalid when closed. Keep a copy of
    // this handle for as long as queries made on the connection live.
    QSqlDatabase connection() const;

    // Transactions around many stores (one disk sync instead of one per record).
    Result<> beginTransaction();
    Result<> commitTransaction();
    Result<> rollbackTransaction();

    // Runs one statement of our own vocabulary with bound values; for an INSERT, UPDATE or
    // DELETE on a table, the rows it changed.
    Result<int> execute(const QString& sql, const QVariantList& values = {});

    // Whether a name (any case) is a table, a view or neither.
    ObjectKind kindOf(const QString& name) const;
    // The name as stored in the database for a name given in any case; empty when unknown.
    QString storedName(const QString& name) const;

    // A table, view or field name as a quoted SQL identifier ("a b", "qry:x", "say ""hi""").
    static QString quotedName(const QString& name);

private:
    class Connection;
    std::shared_ptr<Connection> m_connection;
};
