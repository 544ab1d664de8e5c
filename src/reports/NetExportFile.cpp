#include "NetExportFile.h"

#include "NetTotals.h"
#include "ReportNumbers.h"
#include "shell/TextUtilities.h"
#include "shell/Windows1252.h"

#include <QStringList>

namespace {
QByteArray line(const QStringList& fields) {
    QString text;
    for (const QString& field : fields) {
        if (!text.isEmpty()) {
            text += QLatin1Char(',');
        }
        text += QLatin1Char('"') + QString(field).replace(u'"', QStringLiteral("\"\"")) +
                QLatin1Char('"');
    }
    return Windows1252::encode(text) + QByteArrayLiteral("\r\n");
}

QStringList headerFields(const NetReportData& net) {
    using ReportNumbers::counted;
    return {withoutTrailingBlanks(net.netName.left(100)),
            withoutTrailingBlanks(net.currentNetControl),
            withoutTrailingBlanks(net.firstStartLine()),
            withoutTrailingBlanks(net.latestStartLine()),
            net.useUtc ? QStringLiteral("1") : QStringLiteral("0"),
            counted(NetTotals::checkInsWithCallsign(net)),
            counted(net.traffic.size()),
            withoutTrailingBlanks(net.frequency).left(15),
            net.netComment,
            QString()};
}

QStringList checkInFields(const CheckInRecord& checkIn) {
    using ReportNumbers::flag;
    return {checkIn.callsign,        checkIn.name,
            checkIn.location,        checkIn.state,
            flag(checkIn.qrp),       flag(checkIn.mobile),
            flag(checkIn.mm),        checkIn.logtime,
            flag(checkIn.emergency), flag(checkIn.priority),
            flag(checkIn.welfare),   flag(checkIn.traffic),
            flag(checkIn.informal),  flag(checkIn.inout),
            checkIn.comment,         checkIn.stationComment.value_or(QString()),
            checkIn.hadturn,         flag(checkIn.out)};
}
} // namespace

namespace NetExportFile {

QByteArray contents(const NetReportData& net) {
    QByteArray file = line(headerFields(net));
    for (const CheckInRecord& checkIn : net.checkIns) {
        if (!checkIn.callsign.trimmed().isEmpty()) {
            file += line(checkInFields(checkIn));
        }
    }
    for (const InNetTrafficRecord& row : net.traffic) {
        file += line({row.callsignFrom, row.count, row.precedenceNumber, row.goingTo, row.passedTo,
                      ReportNumbers::flag(row.passed)});
    }
    return file;
}

} // namespace NetExportFile
