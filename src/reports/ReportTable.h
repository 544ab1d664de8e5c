#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemModel;

// A grid as a report prints it: the captions of the shown columns and one row of cell texts
// per grid row. A check box reads "Yes" or "No".
struct ReportTable {
    QStringList captions;
    QList<QStringList> rows;

    // The model's columns given (logical indexes in the order shown; empty: every column).
    static ReportTable fromModel(const QAbstractItemModel& model, const QList<int>& columns = {});
    // One HTML table, headed by the captions, every text escaped; CR LF line ends.
    QString html() const;
};
