#include "ReportTable.h"

#include "HtmlText.h"

#include <QAbstractItemModel>

ReportTable ReportTable::fromModel(const QAbstractItemModel& model, const QList<int>& columns) {
    QList<int> shown = columns;
    if (shown.isEmpty()) {
        for (int column = 0; column < model.columnCount(); ++column) {
            shown.append(column);
        }
    }
    ReportTable table;
    for (const int column : std::as_const(shown)) {
        table.captions.append(model.headerData(column, Qt::Horizontal).toString());
    }
    const int rowCount = model.rowCount();
    table.rows.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        QStringList cells;
        cells.reserve(shown.size());
        for (const int column : std::as_const(shown)) {
            const QModelIndex index = model.index(row, column);
            const QVariant checked = model.data(index, Qt::CheckStateRole);
            if (checked.isValid()) {
                cells.append(checked.toInt() == Qt::Checked ? QStringLiteral("Yes")
                                                            : QStringLiteral("No"));
            } else {
                cells.append(model.data(index, Qt::DisplayRole).toString());
            }
        }
        table.rows.append(cells);
    }
    return table;
}

QString ReportTable::html() const {
    QString text =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>");
    for (const QString& caption : captions) {
        text += QStringLiteral("<th>") + HtmlText::escaped(caption) + QStringLiteral("</th>");
    }
    text += QStringLiteral("</tr>\r\n");
    for (const QStringList& row : rows) {
        text += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            text += QStringLiteral("<td>") + HtmlText::escaped(cell) + QStringLiteral("</td>");
        }
        text += QStringLiteral("</tr>\r\n");
    }
    return text + QStringLiteral("</table>\r\n");
}
