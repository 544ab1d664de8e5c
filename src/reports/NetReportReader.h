#pragma once

#include "NetReportData.h"
#include "shell/Result.h"

struct SharedState;

// Gathers a net's report data from its folder: start.net, ncs.net, net.cmt, the log view of
// net.mdb, the in-net traffic view of nettrfc.mdb, the station comment files, and the
// radiograms of the traffic database. Only reads; a missing small file, nettrfc.mdb or
// Traffic.mdb reads as empty. The frequency, time setting, net control station and operator
// come from the shared state of the open net.
namespace NetReportReader {
Result<NetReportData> read(const QString& netFolder, const SharedState& shared);
} // namespace NetReportReader
