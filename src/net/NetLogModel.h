#pragma once

#include "shell/Database.h"
#include "shell/Result.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

// The log grid's rows: the view "qry:net" of net.mdb, in the view's order. Only the keys are
// read when the model is (re)loaded; the fields are read a page at a time as rows are shown,
// so a long log opens at once. Edits are written to the table `net` by key with bound values.
// UI thread only.
class NetLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Callsign,
        Name,
        Location,
        State,
        Portable,
        Mobile,
        Fixed,
        LogTime,
        Emergency,
        Priority,
        Welfare,
        Routine,
        Informal,
        InOut,
        Comment,
        Turn,
        Out,
        LastContact,
        ColumnCount
    };

    explicit NetLogModel(QObject* parent = nullptr);

    // Reads the keys of "qry:net" of the database. An error leaves the model empty.
    Result<> load(const Database& database);
    // Re-reads keys and fields, after a record was added or changed elsewhere; a failure is
    // announced by readFailed.
    void refresh();
    // Lets go of the database: no rows until the next load.
    void clear();

    // The record's call sign, trailing blanks removed; empty for a row that is not there.
    QString callsignAt(int row) const;

    void setEditable(bool editable);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static QString fieldOf(int column); // empty for the unbound "Last Contact"
    static bool isYesNoColumn(int column);

signals:
    void readFailed(const QString& message);

private:
    using Row = QVector<QVariant>; // one value per column
    const Row* rowAt(int row) const;
    void loadPage(int page) const;
    bool writeField(qint64 key, const QString& field, const QVariant& value);

    Database m_database;
    QVector<qint64> m_keys;
    mutable QHash<int, QVector<Row>> m_pages;
    bool m_editable = true;
};
