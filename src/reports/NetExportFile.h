#pragma once

#include "NetReportData.h"

#include <QByteArray>

// The net export: quoted, comma-separated lines in Windows-1252 with CR LF ends. A header of
// ten fields, a line of 18 fields per check-in with a call sign, a line of six fields per
// in-net traffic row. A double quote inside a field is written twice.
namespace NetExportFile {
QByteArray contents(const NetReportData& net);
} // namespace NetExportFile
