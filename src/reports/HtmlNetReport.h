#pragma once

#include "NetReportData.h"
#include "ReportTable.h"

#include <QByteArray>

// The net as one web page: name, net control stations, start and end, totals and comment,
// then the log grid and the in-net traffic grid as tables. Every text from the net is
// escaped; the page is Windows-1252 with CR LF line ends.
namespace HtmlNetReport {
QByteArray contents(const NetReportData& net, const ReportTable& log, const ReportTable& traffic);
} // namespace HtmlNetReport
