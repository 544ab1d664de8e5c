#include "CallsignMatchModel.h"

CallsignMatchModel::CallsignMatchModel(QObject* parent) : QAbstractListModel(parent) {
}

void CallsignMatchModel::setFinder(Finder finder) {
    m_finder = std::move(finder);
}

void CallsignMatchModel::setText(const QString& text) {
    beginResetModel();
    m_text = text;
    m_callsigns = text.isEmpty() || !m_finder ? QStringList() : m_finder(text, pageSize);
    m_complete = m_callsigns.size() < pageSize;
    endResetModel();
}

int CallsignMatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_callsigns.size());
}

QVariant CallsignMatchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_callsigns.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return m_callsigns.at(index.row());
}

bool CallsignMatchModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_complete;
}

void CallsignMatchModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    const int wanted = int(m_callsigns.size()) * 4;
    const QStringList more = m_finder(m_text, wanted);
    m_complete = more.size() < wanted;
    if (more.size() > m_callsigns.size()) {
        beginInsertRows({}, int(m_callsigns.size()), int(more.size()) - 1);
        m_callsigns = more;
        endInsertRows();
    }
}
