#pragma once

#include "NetReportData.h"
#include "ReportTable.h"
#include "shell/Result.h"

#include <QString>

class QPageLayout;
class QPagedPaintDevice;

// The printed net log: the log grid's rows in columns, under a page header with start, end,
// net control station and totals, over a footer with the page number and the page count.
class PrintedNetLog {
public:
    PrintedNetLog(const NetReportData& net, ReportTable log);

    // First start line, latest line, "  NCS:", the net control station, the check-ins (every
    // record of the log view) and the traffic passed.
    const QString& pageHeader() const { return m_header; }
    // "\p" and "\P" stand for the page number and the number of pages.
    static QString pageFooter();

    // Paints every page onto the device (a printer or a PDF writer); the number of pages.
    Result<int> paint(QPagedPaintDevice& device) const;
    // Paints the pages into a PDF file of that page layout, written whole or not at all.
    Result<> writePdf(const QString& path, const QPageLayout& layout) const;

private:
    QString m_header;
    ReportTable m_log;
};
