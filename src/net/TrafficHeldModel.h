#pragma once

#include "shell/Database.h"
#include "shell/PagedGridModel.h"

// The in-net traffic list ("query1" of nettrfc.mdb) as the traffic-held grid shows it: From
// Callsign, #, Precedence (the rank shown as its word), Destination, Passed To, Passed. Edits
// are written through the view at once; after an edit of Destination or Passed the list is
// read again. UI thread only.
class TrafficHeldModel : public PagedGridModel {
    Q_OBJECT

public:
    enum Column { FromCallsign, Count, Precedence, Destination, PassedTo, Passed, ColumnCount };

    explicit TrafficHeldModel(QObject* parent = nullptr);

    // Reads the list from the database; a closed database gives an empty list.
    void setDatabase(Database database);
    // Reads the list again, keeping the current row on its record.
    void refresh();
    // A locked net's list is shown only; nothing the operator does changes it.
    void setReadOnly(bool readOnly) { setEditable(!readOnly); }

protected:
    void afterWrite(int row, int column, const QVariant& stored) override;
    QVariant shownText(int column, const QVariant& stored, int role) const override;
};
