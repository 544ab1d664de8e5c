#include "Ics309Report.h"

#include "HtmlText.h"
#include "PagedTable.h"
#include "StartEndLine.h"
#include "shell/Windows1252.h"

#include <QPageLayout>
#include <QPageSize>
#include <QTime>

namespace {
// Seconds into the day of "HH:MM:SS" or a local time text with AM/PM; -1 when unreadable.
int secondsOfDay(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QString& format :
         {QStringLiteral("HH:mm:ss"), QStringLiteral("h:mm:ss AP"), QStringLiteral("H:mm:ss")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid()) {
            return time.msecsSinceStartOfDay() / 1000;
        }
    }
    return -1;
}

QString operationalEnd(const NetReportData& net) {
    for (auto line = net.startLines.crbegin(); line != net.startLines.crend(); ++line) {
        if (StartEndLine(*line).isEnd()) {
            return StartEndLine(*line).value().trimmed();
        }
    }
    return QString();
}

QString checkInSubject(const CheckInRecord& checkIn) {
    QStringList parts;
    for (const QString& part : {checkIn.name, checkIn.location, checkIn.state}) {
        if (!part.trimmed().isEmpty()) {
            parts.append(part.trimmed());
        }
    }
    QString subject = QStringLiteral("Check-in");
    if (!parts.isEmpty()) {
        subject += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    if (!checkIn.comment.trimmed().isEmpty()) {
        subject += QStringLiteral(" (") + checkIn.comment.trimmed() + QLatin1Char(')');
    }
    return subject;
}

// Net control changes and check-ins, each in its own order, merged by time of day.
ReportTable logTable(const NetReportData& net) {
    ReportTable table;
    table.captions = QStringList{QStringLiteral("Time"), QStringLiteral("From"),
                                 QStringLiteral("To"), QStringLiteral("Subject")};
    QList<QStringList>& rows = table.rows;
    const QString netControl = net.currentNetControl.trimmed().toUpper();
    qsizetype nextChange = 0;
    const auto addChange = [&rows, &net](qsizetype index) {
        const NetControlEntry& entry = net.netControls[index];
        rows.append(QStringList{entry.time.trimmed(), entry.callsign.trimmed().toUpper(),
                                QStringLiteral("Net"), QStringLiteral("Takes net control")});
    };
    for (const CheckInRecord& checkIn : net.checkIns) {
        if (checkIn.callsign.trimmed().isEmpty()) {
            continue;
        }
        const int checkInTime = secondsOfDay(checkIn.logtime);
        while (nextChange < net.netControls.size() &&
               secondsOfDay(net.netControls[nextChange].time) <= checkInTime) {
            addChange(nextChange++);
        }
        rows.append(QStringList{checkIn.logtime.trimmed(), checkIn.callsign.trimmed(), netControl,
                                checkInSubject(checkIn)});
    }
    while (nextChange < net.netControls.size()) {
        addChange(nextChange++);
    }
    return table;
}

QString firstNetControlOf(const NetReportData& net) {
    return net.netControls.isEmpty() ? net.currentNetControl.trimmed().toUpper()
                                     : net.netControls.first().callsign.trimmed().toUpper();
}

QString field(const QString& caption, const QString& value) {
    return QStringLiteral("<td><b>") + caption + QStringLiteral("</b> ") +
           HtmlText::escaped(value) + QStringLiteral("</td>");
}

QString page(const NetReportData& net) {
    const QString firstNetControl = firstNetControlOf(net);
    QString text = QStringLiteral(
        "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1252\">"
        "<title>ICS 309 Communications Log</title></head>\r\n<body>\r\n"
        "<h2>COMMUNICATIONS LOG (ICS 309)</h2>\r\n"
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n<tr>");
    text += field(QStringLiteral("1. Incident Name:"), net.netName);
    text += field(QStringLiteral("2. Operational Period From:"),
                  StartEndLine(net.firstStartLine()).value().trimmed());
    text += field(QStringLiteral("To:"), operationalEnd(net));
    text += QStringLiteral("</tr>\r\n<tr>");
    text += field(QStringLiteral("3. Radio Operator (Net Control):"), firstNetControl);
    text += field(QStringLiteral("Frequency:"), net.frequency.trimmed());
    text += field(QStringLiteral("Times:"), net.timeZoneLabel.trimmed());
    text +=
        QStringLiteral("</tr>\r\n</table>\r\n<h3>4. Communications Log</h3>\r\n"
                       "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n"
                       "<tr><th>Time</th><th>From</th><th>To</th><th>Subject</th></tr>\r\n");
    for (const QStringList& row : logTable(net).rows) {
        text += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            text += QStringLiteral("<td>") + HtmlText::escaped(cell) + QStringLiteral("</td>");
        }
        text += QStringLiteral("</tr>\r\n");
    }
    text += QStringLiteral("</table>\r\n<p>5. Prepared by: ") + HtmlText::escaped(firstNetControl) +
            QStringLiteral("</p>\r\n</body></html>\r\n");
    return text;
}
} // namespace

namespace Ics309Report {

QByteArray html(const NetReportData& net) {
    return Windows1252::encode(page(net));
}

Result<> writePdf(const NetReportData& net, const QString& path) {
    const QStringList header{QStringLiteral("COMMUNICATIONS LOG (ICS 309)"),
                             QStringLiteral("1. Incident Name: ") + net.netName,
                             QStringLiteral("2. Operational Period From: ") +
                                 StartEndLine(net.firstStartLine()).value().trimmed() +
                                 QStringLiteral("   To: ") + operationalEnd(net),
                             QStringLiteral("3. Radio Operator (Net Control): ") +
                                 firstNetControlOf(net) + QStringLiteral("   Frequency: ") +
                                 net.frequency.trimmed() + QStringLiteral("   Times: ") +
                                 net.timeZoneLabel.trimmed(),
                             QStringLiteral("4. Communications Log")};
    const PagedTable pages(header, logTable(net),
                           QStringLiteral("5. Prepared by: ") + firstNetControlOf(net) +
                               QStringLiteral("      ICS 309   Page \\p of \\P"));
    return pages.writePdf(path, QStringLiteral("ICS 309 Communications Log"),
                          QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

} // namespace Ics309Report
