#pragma once

#include "shell/Database.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>
#include <array>

// The in-net traffic list ("query1" of nettrfc.mdb) as the traffic-held grid shows it: From
// Callsign, #, Precedence (the rank shown as its word), Destination, Passed To, Passed. Edits
// are written through the view at once; after an edit of Destination or Passed the list is
// read again. UI thread only.
class TrafficHeldModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { FromCallsign, Count, Precedence, Destination, PassedTo, Passed, ColumnCount };

    explicit TrafficHeldModel(QObject* parent = nullptr);

    // Reads the list from the database; a closed database gives an empty list.
    void setDatabase(Database database);
    void refresh();
    // A locked net's list is shown only; nothing the operator does changes it.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Row {
        qint64 key = 0;
        std::array<QVariant, ColumnCount> values;
    };

    Database m_database;
    QString m_keyField;
    QList<Row> m_rows;
    bool m_readOnly = false;
};
