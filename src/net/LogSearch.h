#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

// Find in the log grid: the next row, after `afterRow` and round again from the top, whose
// shown text in one of the columns contains the text (ignoring case); -1 when none does or
// the text is blank. afterRow -1 searches from the first row.
namespace LogSearch {
int nextRow(const QAbstractItemModel& model, const QString& text, int afterRow,
            const QList<int>& columns);
} // namespace LogSearch
