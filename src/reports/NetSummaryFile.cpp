#include "NetSummaryFile.h"

#include "NetTotals.h"
#include "ReportNumbers.h"
#include "shell/TextUtilities.h"
#include "shell/Windows1252.h"

namespace {
const QString lineEnd = QStringLiteral("\r\n");

// Puts the value at the 1-based column, on a new line when the print position (one past the
// text so far) has reached the column.
void tabTo(QString& text, qsizetype& lineStart, int column, const QString& value) {
    const qsizetype position = text.size() - lineStart + 1;
    if (position >= column) {
        text += lineEnd;
        lineStart = text.size();
    }
    text += QString(column - 1 - (text.size() - lineStart), u' ') + value;
}

QString entryLine(const CheckInRecord& checkIn) {
    QString text = withoutTrailingBlanks(checkIn.callsign).toUpper();
    qsizetype lineStart = 0;
    tabTo(text, lineStart, 15, withoutTrailingBlanks(checkIn.name));
    tabTo(text, lineStart, 29, withoutTrailingBlanks(checkIn.location));
    tabTo(text, lineStart, 57, checkIn.logtime);
    return text + lineEnd + lineEnd;
}
} // namespace

namespace NetSummaryFile {

QByteArray contents(const NetReportData& net) {
    QString text = QStringLiteral("Netname: ") + net.netName + lineEnd;
    text += QStringLiteral("Net ") + net.firstStartLine() + lineEnd;
    text += QStringLiteral("Net   ") + net.latestStartLine() + lineEnd;
    text += lineEnd;
    for (const NetControlEntry& entry : net.netControls) {
        text += QStringLiteral("Net Control Station: ") +
                entry.callsign.toUpper().leftJustified(12, u' ', true) + QStringLiteral("  --  ") +
                entry.time.leftJustified(30, u' ', true) + QLatin1Char(' ') +
                net.timeZoneLabel.leftJustified(8, u' ', true) + lineEnd;
    }
    text += lineEnd;
    text += QStringLiteral("CALL          NAME          LOCATION                    LOGTIME\r") +
            lineEnd;
    text += QStringLiteral("---------     -----------   -----------                 ----------\r") +
            lineEnd;
    for (const CheckInRecord& checkIn : net.checkIns) {
        text += entryLine(checkIn);
    }
    text += lineEnd + lineEnd;
    text +=
        QStringLiteral("Total Checkins:") + ReportNumbers::item(1 + net.checkIns.size()) + lineEnd;
    text += QStringLiteral("Total NTS Traffic Passed:") +
            ReportNumbers::item(NetTotals::trafficPassed(net)) + lineEnd;
    text += lineEnd + lineEnd;
    text += QStringLiteral("*************************End of Log*********************") + lineEnd;
    text += lineEnd + lineEnd;
    return Windows1252::encode(text);
}

} // namespace NetSummaryFile
