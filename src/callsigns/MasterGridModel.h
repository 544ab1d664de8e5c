#pragma once

#include "MasterRecord.h"
#include "shell/Result.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

class MasterCallsignStore;

// The master records of one saved view as the rows of the maintenance grid: call sign, name,
// location, state and comments. Opening a view reads only the keys in its order; the rows are
// read a page at a time as the grid shows them, so a million records open fast. Edits are
// stored at once through the store; an edited row keeps its place until the next refresh, and
// an edit that can't be stored, or a page that can't be read, is announced by storeFailed.
// UI thread only.
class MasterGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 5;
    static constexpr int kPageSize = 256;

    explicit MasterGridModel(MasterCallsignStore& store, QObject* parent = nullptr);

    // Shows a saved view from its first record; an unknown view is an error and changes nothing.
    Result<> setView(const QString& viewName);
    QString viewName() const { return m_viewName; }
    // Reads the view again.
    Result<> refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    MasterRecord recordAt(int row) const;
    // The first row, in view order, whose call sign contains text literally (ignoring case);
    // -1 when none does.
    Result<int> firstRowContaining(const QString& text) const;

signals:
    void storeFailed(const QString& message);

private:
    const MasterRecord& cachedRecord(int row) const;

    MasterCallsignStore& m_store;
    QString m_viewName;
    QVector<qint64> m_keys;
    mutable QHash<int, QVector<MasterRecord>> m_pages; // page number -> its records
    mutable bool m_readFailureAnnounced = false;
};
