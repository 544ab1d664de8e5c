#pragma once

#include "NetReportData.h"

#include <QByteArray>

// The net summary: a column-aligned plain-text log in Windows-1252 with CR LF ends. Values
// go to fixed columns as a print statement's tabs place them: a value whose column the line
// has already reached starts a new line at that column.
namespace NetSummaryFile {
QByteArray contents(const NetReportData& net);
} // namespace NetSummaryFile
