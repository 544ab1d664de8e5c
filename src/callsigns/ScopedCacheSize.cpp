#include "ScopedCacheSize.h"

#include <QSqlQuery>

ScopedCacheSize::ScopedCacheSize(QSqlDatabase connection, int kibibytes)
    : m_connection(std::move(connection)) {
    QSqlQuery query(m_connection);
    if (query.exec(QStringLiteral("PRAGMA cache_size")) && query.next()) {
        m_previous = query.value(0).toInt();
        query.finish();
        // A negative size counts kibibytes rather than pages.
        m_changed = query.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-kibibytes));
    }
}

ScopedCacheSize::~ScopedCacheSize() {
    if (m_changed && m_connection.isOpen()) {
        QSqlQuery(m_connection).exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous));
    }
}
