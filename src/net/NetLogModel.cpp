#include "NetLogModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <array>

namespace {
constexpr int pageSize = 128;
const QString logView = QStringLiteral("qry:net");
const QString logTable = QStringLiteral("net");
const QString keyField = QStringLiteral("recno");

struct ColumnDefinition {
    const char* caption;
    const char* field;
    bool yesNo;
};

constexpr std::array<ColumnDefinition, NetLogModel::ColumnCount> columns{{
    {"CALLSIGN", "callsign", false},
    {"NAME", "name", false},
    {"LOCATION", "location", false},
    {"ST/PR", "state", false},
    {"PORT", "qrp", true},
    {"MOBL", "mobile", true},
    {"FIXED", "mm", true},
    {"LOG TIME", "logtime", false},
    {"EM", "emergency", true},
    {"PR", "priority", true},
    {"WE", "welfare", true},
    {"RO", "traffic", true},
    {"INF", "informal", true},
    {"I/O", "inout", true},
    {"COMMENT", "comment", false},
    {"TURN", "hadturn", false},
    {"OUT", "out", true},
    {"Last Contact", "", false},
}};

bool isYes(const QVariant& value) {
    return value.toLongLong() != 0 ||
           value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

NetLogModel::NetLogModel(QObject* parent) : QAbstractTableModel(parent) {
}

QString NetLogModel::fieldOf(int column) {
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(columns[column].field)
                                               : QString();
}

bool NetLogModel::isYesNoColumn(int column) {
    return column >= 0 && column < ColumnCount && columns[column].yesNo;
}

Result<> NetLogModel::load(const Database& database) {
    m_database = database;
    beginResetModel();
    m_keys.clear();
    m_pages.clear();
    QSqlQuery query(m_database.connection());
    const bool ran =
        query.exec(QStringLiteral("SELECT %1 FROM %2")
                       .arg(Database::quotedName(keyField), Database::quotedName(logView)));
    while (ran && query.next()) {
        m_keys.append(query.value(0).toLongLong());
    }
    endResetModel();
    if (!ran) {
        return Failure(tr("The net log of %1 cannot be read: %2")
                           .arg(m_database.path(), query.lastError().text()));
    }
    return {};
}

void NetLogModel::refresh() {
    if (Result<> read = load(m_database); !read.ok()) {
        emit readFailed(read.errorMessage());
    }
}

void NetLogModel::clear() {
    beginResetModel();
    m_keys.clear();
    m_pages.clear();
    m_database = Database();
    endResetModel();
}

void NetLogModel::loadPage(int page) const {
    const int first = page * pageSize;
    const int last = std::min<int>(first + pageSize, m_keys.size());
    QStringList fields;
    for (const auto& column : columns) {
        fields << (column.field[0] ? Database::quotedName(QString::fromLatin1(column.field))
                                   : QStringLiteral("NULL"));
    }
    QStringList placeholders;
    for (int row = first; row < last; ++row) {
        placeholders << QStringLiteral("?");
    }
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                      .arg(Database::quotedName(keyField), fields.join(QLatin1Char(',')),
                           Database::quotedName(logView), placeholders.join(QLatin1Char(','))));
    for (int row = first; row < last; ++row) {
        query.addBindValue(m_keys[row]);
    }
    QHash<qint64, Row> rowsByKey;
    if (query.exec()) {
        while (query.next()) {
            Row values(ColumnCount);
            for (int column = 0; column < ColumnCount; ++column) {
                values[column] = query.value(column + 1);
            }
            rowsByKey.insert(query.value(0).toLongLong(), values);
        }
    }
    QVector<Row> rows;
    rows.reserve(last - first);
    for (int row = first; row < last; ++row) {
        rows.append(rowsByKey.value(m_keys[row], Row(ColumnCount)));
    }
    m_pages.insert(page, rows);
}

const NetLogModel::Row* NetLogModel::rowAt(int row) const {
    if (row < 0 || row >= m_keys.size()) {
        return nullptr;
    }
    const int page = row / pageSize;
    if (!m_pages.contains(page)) {
        loadPage(page);
    }
    return &m_pages[page][row % pageSize];
}

QString NetLogModel::callsignAt(int row) const {
    const Row* values = rowAt(row);
    return values ? values->at(Callsign).toString().trimmed() : QString();
}

void NetLogModel::setEditable(bool editable) {
    m_editable = editable;
}

int NetLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_keys.size();
}

int NetLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NetLogModel::data(const QModelIndex& index, int role) const {
    const Row* values = rowAt(index.row());
    if (!values || index.column() < 0 || index.column() >= ColumnCount) {
        return {};
    }
    const QVariant& value = values->at(index.column());
    if (isYesNoColumn(index.column())) {
        return role == Qt::CheckStateRole ? QVariant(isYes(value) ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return value.isNull() ? QVariant(QString()) : QVariant(value.toString().trimmed());
    }
    return {};
}

bool NetLogModel::writeField(qint64 key, const QString& field, const QVariant& value) {
    return m_database
        .execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                     .arg(Database::quotedName(logTable), Database::quotedName(field),
                          Database::quotedName(keyField)),
                 {value, key})
        .ok();
}

bool NetLogModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
        return false;
    }
    const int column = index.column();
    const qint64 key = m_keys[index.row()];
    QVariant stored;
    if (isYesNoColumn(column)) {
        if (role != Qt::CheckStateRole) {
            return false;
        }
        stored = value.toInt() == Qt::Checked ? 1 : 0;
    } else {
        if (role != Qt::EditRole) {
            return false;
        }
        stored = column == Callsign ? value.toString().toUpper() : value.toString();
    }
    if (!writeField(key, fieldOf(column), stored)) {
        return false;
    }
    // A station that checked in and out at once has also left the net.
    const Row* values = rowAt(index.row());
    const bool inOut = column == InOut ? stored.toInt() == 1 : isYes(values->at(InOut));
    if (inOut && !isYes(values->at(Out))) {
        writeField(key, fieldOf(Out), 1);
    }
    m_pages.remove(index.row() / pageSize);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags NetLogModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_editable || index.column() == LastContact) {
        return flags;
    }
    return flags | (isYesNoColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant NetLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromLatin1(columns[section].caption);
}
