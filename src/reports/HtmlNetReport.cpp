#include "HtmlNetReport.h"

#include "HtmlText.h"
#include "NetTotals.h"
#include "ReportNumbers.h"
#include "StartEndLine.h"
#include "shell/TextUtilities.h"
#include "shell/Windows1252.h"

namespace {
const QString newline = QStringLiteral("\r\n");
} // namespace

namespace HtmlNetReport {

QByteArray contents(const NetReportData& net, const ReportTable& log, const ReportTable& traffic) {
    using HtmlText::escaped;
    QString page = QStringLiteral("<b><font face='Arial'><br><center><h4><font color='blue'>Net "
                                  "Name:</font><br>") +
                   escaped(net.netName) + QStringLiteral("</h4>") + newline;
    page += QStringLiteral("</center><br>");
    for (const NetControlEntry& entry : net.netControls) {
        page += QStringLiteral("<font color='blue'>Net Control Station: </font>") +
                escaped(entry.callsign.toUpper().leftJustified(12, u' ', true)) +
                QStringLiteral("  --  ") + escaped(entry.time.leftJustified(30, u' ', true)) +
                QLatin1Char(' ') + escaped(net.timeZoneLabel.leftJustified(8, u' ', true)) +
                QStringLiteral("<br>") + newline;
    }
    page += QStringLiteral("<br>") + newline;
    const StartEndLine first(net.firstStartLine());
    const StartEndLine latest(net.latestStartLine());
    page += QStringLiteral("<font color='blue'>Net ") + escaped(first.label()) +
            QStringLiteral("</font> ") + escaped(first.value()) + newline;
    page += QStringLiteral("<br><font color='blue'>Net ") + escaped(latest.label()) +
            QStringLiteral("</font>   ") + escaped(latest.value()) + newline;
    page += QStringLiteral("<br><font color='blue'>Total Checkins:</font> ") +
            ReportNumbers::item(1 + NetTotals::checkInsWithCallsign(net)) + newline;
    page += QStringLiteral("<br><font color='blue'>NTS Traffic Passed:</font> ") +
            ReportNumbers::item(NetTotals::trafficPassed(net)) + newline;
    page += QStringLiteral("<br><font color='blue'>Comments: </font>") +
            escaped(withoutTrailingBlanks(net.netComment)) + newline;
    page += QStringLiteral("<br><br>") + newline;
    page += log.html();
    page += QStringLiteral("<br><center>");
    page += traffic.html();
    return Windows1252::encode(page);
}

} // namespace HtmlNetReport
