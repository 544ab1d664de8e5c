#include "LogSearch.h"

#include <QAbstractItemModel>

int LogSearch::nextRow(const QAbstractItemModel& model, const QString& text, int afterRow,
                       const QList<int>& columns) {
    const QString wanted = text.trimmed();
    const int rows = model.rowCount();
    if (wanted.isEmpty() || rows == 0) {
        return -1;
    }
    const int start = afterRow < -1 || afterRow >= rows ? -1 : afterRow;
    for (int step = 1; step <= rows; ++step) {
        const int row = (start + step) % rows;
        for (int column : columns) {
            if (model.index(row, column).data().toString().contains(wanted, Qt::CaseInsensitive)) {
                return row;
            }
        }
    }
    return -1;
}
