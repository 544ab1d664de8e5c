#pragma once

#include "reports/ReportTable.h"

class QTableView;

// The open net's grids as the reports print them: the columns the grid shows, in the order
// it shows them. Without a grid at hand the net's own lists are read, every column in order.
namespace NetGridTables {
ReportTable ofGrid(const QTableView& grid);
// The net window's log grid.
ReportTable log();
// The traffic-held window's grid; the window is made (not shown) when it is not open.
ReportTable traffic();
} // namespace NetGridTables
