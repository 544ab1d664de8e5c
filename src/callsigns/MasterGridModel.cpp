#include "MasterGridModel.h"

#include "CallsignIndex.h"
#include "SqliteStatement.h"

#include <array>

namespace {
// Beyond this many pages in memory the cache starts again; a page is read in well under a
// millisecond, and scrolling through a million rows must not keep them all.
constexpr int kMaxCachedPages = 64;

const std::array<QString, MasterGridModel::kColumnCount>& fieldNames() {
    static const std::array<QString, MasterGridModel::kColumnCount> names{
        QStringLiteral("callsign"), QStringLiteral("fname"), QStringLiteral("location"),
        QStringLiteral("state"), QStringLiteral("comments")};
    return names;
}

// A field of a record by grid column; works for const and non-const records alike.
template <typename Record> auto& fieldOf(Record& record, int column) {
    switch (column) {
    case 0:
        return record.callsign;
    case 1:
        return record.fname;
    case 2:
        return record.location;
    case 3:
        return record.state;
    default:
        return record.comments;
    }
}

QByteArray pageStatement() {
    QByteArray placeholders;
    for (int slot = 0; slot < MasterGridModel::kPageSize; ++slot) {
        placeholders += slot == 0 ? "?" : ", ?";
    }
    return "SELECT ID, callsign, fname, location, state, comments FROM \"Callmast\" WHERE ID IN (" +
           placeholders + ")";
}
} // namespace

MasterGridModel::MasterGridModel(Database database, CallsignIndex& index, QObject* parent)
    : QAbstractTableModel(parent), m_database(std::move(database)), m_index(index) {
}

DatabaseError MasterGridModel::setView(const QString& viewName) {
    const QString stored = m_database.storedName(viewName);
    if (stored.isEmpty() || m_database.kindOf(stored) != Database::ObjectKind::View) {
        return DatabaseError(
            QStringLiteral("The master database has no view \"%1\".").arg(viewName));
    }
    m_viewName = stored;
    return refresh();
}

DatabaseError MasterGridModel::refresh() {
    beginResetModel();
    m_keys.clear();
    m_pages.clear();
    SqliteStatement keys(m_database.connection(), QStringLiteral("SELECT ID FROM %1")
                                                      .arg(Database::quotedName(m_viewName))
                                                      .toUtf8()
                                                      .constData());
    while (keys.nextRow()) {
        m_keys.append(keys.integer(0));
    }
    endResetModel();
    if (keys.failed()) {
        return DatabaseError(
            QStringLiteral("The master database cannot be read: %1").arg(keys.errorMessage()));
    }
    return {};
}

int MasterGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_keys.size());
}

int MasterGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant MasterGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return fieldOf(cachedRecord(index.row()), index.column());
}

QVariant MasterGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const std::array<QString, kColumnCount> captions{
        QStringLiteral("Callsign"), QStringLiteral("Name"), QStringLiteral("Location"),
        QStringLiteral("State/Prov"), QStringLiteral("Comments")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return captions[section];
}

Qt::ItemFlags MasterGridModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool MasterGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const int column = index.column();
    // Every writer stores call signs in capitals; other Parts look them up that way.
    const QString text = column == 0 ? value.toString().toUpper() : value.toString();
    const MasterRecord before = recordAt(index.row());
    MasterRecord copy = before;
    if (fieldOf(copy, column) == text) {
        return true;
    }
    const DatabaseResult<int> updated =
        m_database.execute(QStringLiteral("UPDATE \"Callmast\" SET %1 = ? WHERE ID = ?")
                               .arg(Database::quotedName(fieldNames()[column])),
                           {text, m_keys[index.row()]});
    if (!updated.ok() || updated.value() != 1) {
        return false;
    }
    if (column == 0) {
        m_index.rename(before.callsign, text);
    }
    const int page = index.row() / kPageSize;
    if (m_pages.contains(page)) {
        fieldOf(m_pages[page][index.row() % kPageSize], column) = text;
    }
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

MasterRecord MasterGridModel::recordAt(int row) const {
    if (row < 0 || row >= m_keys.size()) {
        return {};
    }
    return cachedRecord(row);
}

int MasterGridModel::firstRowContaining(const QString& text) const {
    const QString wanted = text.toUpper();
    // The index answers "none" at once; only a call sign known to exist is looked for in
    // view order.
    if (m_keys.isEmpty() || (!wanted.isEmpty() && m_index.matching(wanted, 1).isEmpty())) {
        return -1;
    }
    SqliteStatement first(m_database.connection(),
                          QStringLiteral("SELECT ID FROM %1 WHERE instr(upper(callsign), ?) > 0 "
                                         "LIMIT 1")
                              .arg(Database::quotedName(m_viewName))
                              .toUtf8()
                              .constData());
    first.bindText(1, wanted);
    if (!first.nextRow()) {
        return -1;
    }
    return static_cast<int>(m_keys.indexOf(first.integer(0)));
}

const MasterRecord& MasterGridModel::cachedRecord(int row) const {
    const int page = row / kPageSize;
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        if (m_pages.size() >= kMaxCachedPages) {
            m_pages.clear();
        }
        const int first = page * kPageSize;
        const int count = std::min<int>(kPageSize, static_cast<int>(m_keys.size()) - first);
        static const QByteArray sql = pageStatement();
        SqliteStatement select(m_database.connection(), sql.constData());
        for (int slot = 0; slot < kPageSize; ++slot) {
            // Unused slots repeat a key of the page, which IN ignores.
            select.bindInteger(slot + 1, m_keys[first + std::min(slot, count - 1)]);
        }
        QHash<qint64, MasterRecord> byKey;
        while (select.nextRow()) {
            byKey.insert(select.integer(0), {select.text(1), select.text(2), select.text(3),
                                             select.text(4), select.text(5)});
        }
        QVector<MasterRecord> records(count);
        for (int slot = 0; slot < count; ++slot) {
            records[slot] = byKey.value(m_keys[first + slot]);
        }
        found = m_pages.insert(page, records);
    }
    return found.value()[row % kPageSize];
}
