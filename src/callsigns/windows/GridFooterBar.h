#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QTableView;

// A row of footer cells under a grid, one per column, lined up with the columns as they are
// resized and scrolled; clicking a cell reports its column. UI thread only.
class GridFooterBar : public QWidget {
    Q_OBJECT

public:
    explicit GridFooterBar(QTableView* grid, QWidget* parent = nullptr);

    // Makes one cell per column of the grid's model, captioned like the column headers.
    void rebuildCells();

signals:
    void columnClicked(int column);

private:
    void placeCells();

    QTableView* m_grid;
    QList<QPushButton*> m_cells;
};
