#include "TrafficHeldModel.h"

#include "TrafficPrecedence.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace {
// Fields of "query1" behind the columns, in column order.
const std::array<QString, TrafficHeldModel::ColumnCount> columnFields = {
    QStringLiteral("callsignfrom"), QStringLiteral("traffic#"), QStringLiteral("priority#"),
    QStringLiteral("goingto"),      QStringLiteral("passedto"), QStringLiteral("passed")};

const std::array<QString, TrafficHeldModel::ColumnCount> columnCaptions = {
    QStringLiteral("From Callsign"), QStringLiteral("#"),         QStringLiteral("Precedence"),
    QStringLiteral("Destination"),   QStringLiteral("Passed To"), QStringLiteral("Passed")};
} // namespace

TrafficHeldModel::TrafficHeldModel(QObject* parent) : QAbstractTableModel(parent) {
}

void TrafficHeldModel::setDatabase(Database database) {
    m_database = std::move(database);
    refresh();
}

void TrafficHeldModel::refresh() {
    beginResetModel();
    m_rows.clear();
    m_keyField.clear();
    if (m_database.isOpen()) {
        QSqlQuery query(m_database.connection());
        // The view's first column is the key of its table.
        if (query.exec(QStringLiteral("SELECT * FROM \"query1\""))) {
            m_keyField = query.record().fieldName(0);
            while (query.next()) {
                Row row;
                row.key = query.value(0).toLongLong();
                for (int column = 0; column < ColumnCount; ++column) {
                    row.values[column] = query.value(columnFields[column]);
                }
                m_rows.append(row);
            }
        }
    }
    endResetModel();
}

int TrafficHeldModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TrafficHeldModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TrafficHeldModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const QVariant& value = m_rows[index.row()].values[index.column()];
    if (index.column() == Passed) {
        if (role == Qt::CheckStateRole) {
            return value.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    if (role == Qt::DisplayRole && index.column() == Precedence) {
        return TrafficPrecedence::displayOfRank(value.toString());
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return value.toString();
    }
    return {};
}

QVariant TrafficHeldModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount) {
        return columnCaptions[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TrafficHeldModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    if (m_readOnly) {
        return base;
    }
    switch (index.column()) {
    case Passed:
        return base | Qt::ItemIsUserCheckable;
    case Precedence:
        return base;
    default:
        return base | Qt::ItemIsEditable;
    }
}

bool TrafficHeldModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (m_readOnly || !index.isValid() || index.row() >= m_rows.size() || !m_database.isOpen() ||
        m_keyField.isEmpty()) {
        return false;
    }
    QVariant stored;
    if (index.column() == Passed && role == Qt::CheckStateRole) {
        stored = value.toInt() == Qt::Checked ? 1 : 0;
    } else if (index.column() != Passed && index.column() != Precedence && role == Qt::EditRole) {
        const QString text = value.toString();
        // Call signs are kept in capitals wherever they are typed.
        stored =
            index.column() == FromCallsign || index.column() == PassedTo ? text.toUpper() : text;
    } else {
        return false;
    }
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE \"query1\" SET %1 = ? WHERE %2 = ?")
                      .arg(Database::quotedName(columnFields[index.column()]),
                           Database::quotedName(m_keyField)));
    query.addBindValue(stored);
    query.addBindValue(m_rows[index.row()].key);
    if (!query.exec()) {
        return false;
    }
    m_rows[index.row()].values[index.column()] = stored;
    emit dataChanged(index, index);
    if (index.column() == Destination || index.column() == Passed) {
        // Read again once the view has finished committing the edit.
        QTimer::singleShot(0, this, &TrafficHeldModel::refresh);
    }
    return true;
}
