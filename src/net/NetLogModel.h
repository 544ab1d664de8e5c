#pragma once

#include "shell/Database.h"
#include "shell/PagedGridModel.h"
#include "shell/Result.h"

// The log grid's rows: the view "qry:net" of net.mdb, in check-in order, read a page at a time.
// Edits are written by key with bound values; a station ticked in-and-out has also left the net.
// UI thread only.
class NetLogModel : public PagedGridModel {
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

    // Shows the log of the database. An error leaves the model empty.
    Result<> load(const Database& database);
    // Reads the log again, after a record was added or changed elsewhere, keeping the current
    // row on its record; a failure is announced by failed.
    void refresh();

    // The record's call sign, trailing blanks removed; empty for a row that is not there.
    QString callsignAt(int row) const;

    static QString fieldOf(int column); // empty for the unbound "Last Contact"
    static bool isYesNoColumn(int column);

protected:
    void afterWrite(int row, int column, const QVariant& stored) override;
    QVariant shownText(int column, const QVariant& stored, int role) const override;
};
