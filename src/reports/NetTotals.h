#pragma once

#include "NetReportData.h"

// The totals the reports print. Each report counts check-ins by its own rule.
namespace NetTotals {
// Records of the log view whose call sign is not empty.
qint64 checkInsWithCallsign(const NetReportData& net);
// The sum of traffic# over the in-net traffic rows marked passed.
qint64 trafficPassed(const NetReportData& net);
} // namespace NetTotals
