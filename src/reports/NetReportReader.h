#pragma once

#include "NetReportData.h"
#include "shell/Result.h"

struct SharedState;

// Gathers a net's report data from its folder: start.net, ncs.net, net.cmt, the log view of
// net.mdb, the in-net traffic view of nettrfc.mdb and the station comment files. Only reads;
// a missing small file or a missing nettrfc.mdb reads as empty. The frequency, time setting
// and net control station come from the shared state of the open net.
namespace NetReportReader {
Result<NetReportData> read(const QString& netFolder, const SharedState& shared);
} // namespace NetReportReader
