#include "NetTotals.h"

#include "ReportNumbers.h"

namespace NetTotals {

qint64 checkInsWithCallsign(const NetReportData& net) {
    qint64 count = 0;
    for (const CheckInRecord& checkIn : net.checkIns) {
        if (!checkIn.callsign.trimmed().isEmpty()) {
            ++count;
        }
    }
    return count;
}

qint64 trafficPassed(const NetReportData& net) {
    qint64 total = 0;
    for (const InNetTrafficRecord& row : net.traffic) {
        if (row.passed != 0) {
            total += ReportNumbers::leadingNumber(row.count);
        }
    }
    return total;
}

} // namespace NetTotals
