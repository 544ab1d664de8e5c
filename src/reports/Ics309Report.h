#pragma once

#include "NetReportData.h"
#include "shell/Result.h"

#include <QByteArray>
#include <QString>

// The ICS 309 communications log of a net: incident name (the net), operational period (first
// start to latest end), radio operator (the net control station) and one log row per net
// control change and per check-in, with time, from, to and subject.
namespace Ics309Report {
// The page as HTML (Windows-1252); every text from the net is escaped.
QByteArray html(const NetReportData& net);
// The same log as a PDF file of letter pages, written whole or not at all.
Result<> writePdf(const NetReportData& net, const QString& path);
} // namespace Ics309Report
