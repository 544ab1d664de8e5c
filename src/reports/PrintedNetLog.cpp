#include "PrintedNetLog.h"

#include "NetTotals.h"
#include "ReportNumbers.h"

PrintedNetLog::PrintedNetLog(const NetReportData& net, ReportTable log)
    : m_pages({pageHeader(net)}, std::move(log), pageFooter()) {
}

QString PrintedNetLog::pageHeader(const NetReportData& net) {
    return net.firstStartLine() + QStringLiteral("  ") + net.latestStartLine() +
           QStringLiteral("  NCS:") + net.currentNetControl.leftJustified(12, u' ', true) +
           QStringLiteral("   Total Check-ins:") + ReportNumbers::counted(net.checkIns.size()) +
           QStringLiteral("    Traffic Passed: ") +
           ReportNumbers::counted(NetTotals::trafficPassed(net));
}

QString PrintedNetLog::pageFooter() {
    return QStringLiteral("Printed with Quillrun") + QString(59, u' ') +
           QStringLiteral("Page: \\p  of  \\P");
}
