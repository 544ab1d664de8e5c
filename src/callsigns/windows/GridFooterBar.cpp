#include "GridFooterBar.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

GridFooterBar::GridFooterBar(QTableView* grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    QHeaderView* header = grid->horizontalHeader();
    setFixedHeight(header->sizeHint().height() + 2);
    connect(header, &QHeaderView::sectionResized, this, &GridFooterBar::placeCells);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooterBar::placeCells);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &GridFooterBar::placeCells);
    rebuildCells();
}

void GridFooterBar::rebuildCells() {
    qDeleteAll(m_cells);
    m_cells.clear();
    const QAbstractItemModel* model = m_grid->model();
    const int columns = model ? model->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        auto* cell = new QPushButton(model->headerData(column, Qt::Horizontal).toString(), this);
        cell->setObjectName(QStringLiteral("footer%1").arg(column));
        cell->setFlat(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setToolTip(tr("Sort descending"));
        connect(cell, &QPushButton::clicked, this, [this, column] { emit columnClicked(column); });
        cell->show();
        m_cells.append(cell);
    }
    placeCells();
}

void GridFooterBar::placeCells() {
    const QHeaderView* header = m_grid->horizontalHeader();
    // The header starts after the row numbers and the frame; the footer follows it.
    const int origin =
        header->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (int column = 0; column < m_cells.size(); ++column) {
        m_cells[column]->setGeometry(origin + header->sectionViewportPosition(column), 0,
                                     header->sectionSize(column), height());
        m_cells[column]->setVisible(!header->isSectionHidden(column));
    }
}
