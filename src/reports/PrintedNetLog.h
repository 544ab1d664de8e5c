#pragma once

#include "NetReportData.h"
#include "PagedTable.h"

#include <QString>

// The printed net log: the log grid's rows in columns, under a page header with start, end,
// net control station and totals, over a footer with the page number and the page count.
class PrintedNetLog {
public:
    PrintedNetLog(const NetReportData& net, ReportTable log);

    // First start line, latest line, "  NCS:", the net control station, the check-ins (every
    // record of the log view) and the traffic passed.
    static QString pageHeader(const NetReportData& net);
    // "\p" and "\P" stand for the page number and the number of pages.
    static QString pageFooter();

    const PagedTable& pages() const { return m_pages; }

private:
    PagedTable m_pages;
};
