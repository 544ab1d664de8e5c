#include "MasterGridModel.h"

#include "MasterCallsignStore.h"

#include <array>
#include <utility>

namespace {
// Beyond this many pages in memory the cache starts again; a page is read in well under a
// millisecond, and scrolling through a million rows must not keep them all.
constexpr int kMaxCachedPages = 64;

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

} // namespace

MasterGridModel::MasterGridModel(MasterCallsignStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store) {
}

Result<> MasterGridModel::setView(const QString& viewName) {
    const Result<QVector<qint64>> keys = m_store.keysInView(viewName);
    if (!keys.ok()) {
        return *keys.failure();
    }
    m_viewName = viewName;
    beginResetModel();
    m_keys = keys.value();
    m_pages.clear();
    m_readFailureAnnounced = false;
    endResetModel();
    return {};
}

Result<> MasterGridModel::refresh() {
    return setView(m_viewName);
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
    const QString text = column == 0 ? value.toString().toUpper() : value.toString();
    MasterRecord record = recordAt(index.row());
    if (fieldOf(record, column) == text) {
        return true;
    }
    if (Result<> stored = m_store.setField(m_keys[index.row()], column, text); !stored.ok()) {
        emit storeFailed(stored.errorMessage());
        return false;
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

Result<int> MasterGridModel::firstRowContaining(const QString& text) const {
    if (m_keys.isEmpty()) {
        return -1;
    }
    const Result<std::optional<qint64>> key = m_store.firstKeyContaining(m_viewName, text);
    if (!key.ok()) {
        return *key.failure();
    }
    return key.value() ? static_cast<int>(m_keys.indexOf(*key.value())) : -1;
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
        // A page that can't be read shows blank rows rather than stopping the grid; the first
        // such failure of a view is announced.
        const Result<QHash<qint64, MasterRecord>> read =
            m_store.recordsWithKeys(m_keys.mid(first, count));
        if (!read.ok() && !std::exchange(m_readFailureAnnounced, true)) {
            emit const_cast<MasterGridModel*>(this)->storeFailed(read.errorMessage());
        }
        const QHash<qint64, MasterRecord> byKey = read.valueOr({});
        QVector<MasterRecord> records(count);
        for (int slot = 0; slot < count; ++slot) {
            records[slot] = byKey.value(m_keys[first + slot]);
        }
        found = m_pages.insert(page, records);
    }
    return found.value()[row % kPageSize];
}
