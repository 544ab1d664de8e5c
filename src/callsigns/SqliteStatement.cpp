#include "SqliteStatement.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

SqliteStatement::SqliteStatement(const QSqlDatabase& database, const char* sql) {
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        m_failed = true;
        return;
    }
    m_handle = *static_cast<sqlite3* const*>(handle.constData());
    if (m_handle == nullptr ||
        sqlite3_prepare_v2(m_handle, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
        m_statement = nullptr;
        m_failed = true;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bindText(int parameter, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_statement, parameter, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

void SqliteStatement::bindInteger(int parameter, qint64 value) {
    sqlite3_bind_int64(m_statement, parameter, value);
}

bool SqliteStatement::nextRow() {
    if (m_statement == nullptr) {
        return false;
    }
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    m_failed = m_failed || result != SQLITE_DONE;
    return false;
}

bool SqliteStatement::run() {
    nextRow();
    const bool succeeded = !m_failed;
    reset();
    return succeeded;
}

void SqliteStatement::reset() {
    if (m_statement != nullptr) {
        sqlite3_reset(m_statement);
    }
}

QString SqliteStatement::text(int column) const {
    return QString::fromUtf8(utf8(column));
}

QByteArrayView SqliteStatement::utf8(int column) const {
    const auto* bytes = sqlite3_column_text(m_statement, column);
    return QByteArrayView(reinterpret_cast<const char*>(bytes),
                          sqlite3_column_bytes(m_statement, column));
}

qint64 SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::errorMessage() const {
    return m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QStringLiteral("no database");
}
