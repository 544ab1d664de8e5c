#include "TrafficListModel.h"

#include "TrafficSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

TrafficListModel::TrafficListModel(TrafficListing listing, QObject* parent)
    : QSqlQueryModel(parent), m_listing(listing) {
}

Result<> TrafficListModel::open(const QString& databasePath) {
    if (Result<> opened = m_database.open(databasePath); !opened) {
        return opened;
    }
    if (Result<> upgraded = TrafficSchema::upgrade(m_database, databasePath); !upgraded) {
        return upgraded;
    }
    return showView(m_listing.baseView());
}

Result<> TrafficListModel::showView(const QString& view) {
    if (m_database.kindOf(view) != Database::ObjectKind::View) {
        return Failure(QStringLiteral("The traffic database has no view named %1.").arg(view));
    }
    // Names come from the listing's own vocabulary, quoted; no typed text reaches the SQL.
    QStringList fields;
    for (const TrafficListing::Column& column : m_listing.columns()) {
        fields << Database::quotedName(column.field);
    }
    fields << Database::quotedName(kRadiogramKeyField);
    QSqlQuery query(m_database.connection());
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(fields.join(QLatin1Char(',')),
                             Database::quotedName(m_database.storedName(view))))) {
        return Failure(QStringLiteral("The traffic list could not be read: ") +
                       query.lastError().text());
    }
    setQuery(std::move(query));
    while (canFetchMore()) {
        fetchMore();
    }
    m_view = view;
    return Result<>::success();
}

Result<> TrafficListModel::requery() {
    return m_view.isEmpty() ? Result<>::success() : showView(m_view);
}

qint32 TrafficListModel::messageId(int row) const {
    return static_cast<qint32>(
        record(row).value(static_cast<int>(m_listing.columns().size())).toLongLong());
}

QList<QStringList> TrafficListModel::rowTexts() {
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < columnCount(); ++column) {
            texts << data(index(row, column)).toString();
        }
        rows << texts;
    }
    return rows;
}

QVariant TrafficListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_listing.columns().size()) {
        return m_listing.columns().at(section).caption;
    }
    return QSqlQueryModel::headerData(section, orientation, role);
}

int TrafficListModel::columnCount(const QModelIndex& parent) const {
    // The messageid column stays out of sight; messageId() reads it.
    return parent.isValid() ? 0 : static_cast<int>(m_listing.columns().size());
}
