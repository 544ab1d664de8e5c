#include "MasterGridModel.h"

#include "MasterCallsignStore.h"

namespace {
QVector<PagedGridModel::Column> masterColumns() {
    return {
        {QStringLiteral("Callsign"), QStringLiteral("callsign"), PagedGridModel::ColumnKind::Text,
         true, true},
        {QStringLiteral("Name"), QStringLiteral("fname")},
        {QStringLiteral("Location"), QStringLiteral("location")},
        {QStringLiteral("State/Prov"), QStringLiteral("state")},
        {QStringLiteral("Comments"), QStringLiteral("comments")},
    };
}
} // namespace

MasterGridModel::MasterGridModel(MasterCallsignStore& store, QObject* parent)
    : PagedGridModel(masterColumns(), parent), m_store(store) {
}

Result<> MasterGridModel::setView(const QString& viewName) {
    Result<PagedGridModel::Source> source = m_store.gridSource(viewName);
    if (!source.ok()) {
        return *source.failure();
    }
    m_viewName = viewName;
    return setSource(std::move(source).value());
}

Result<> MasterGridModel::writeField(qint64 key, int column, const QVariant& value) {
    return m_store.setField(key, column, value.toString());
}

MasterRecord MasterGridModel::recordAt(int row) const {
    return {valueAt(row, 0).toString(), valueAt(row, 1).toString(), valueAt(row, 2).toString(),
            valueAt(row, 3).toString(), valueAt(row, 4).toString()};
}

Result<int> MasterGridModel::firstRowContaining(const QString& text) const {
    if (rowCount() == 0) {
        return -1;
    }
    const Result<std::optional<qint64>> key = m_store.firstKeyContaining(m_viewName, text);
    if (!key.ok()) {
        return *key.failure();
    }
    return key.value() ? rowOfKey(*key.value()) : Result<int>(-1);
}
