#include "Ics309Report.h"

#include "HtmlText.h"
#include "NetControlHistory.h"
#include "NetTimeline.h"
#include "PagedTable.h"
#include "StartEndLine.h"
#include "net/NetTimeText.h"
#include "net/TrafficPrecedence.h"
#include "shell/Windows1252.h"

#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {
const QString dateFormat = QStringLiteral("MM/dd/yyyy");

// A moment in the net's own time: UTC or local, as the net keeps its log.
QDateTime inNetTime(const NetReportData& net, const QDateTime& moment) {
    return net.useUtc ? moment.toUTC() : moment.toLocalTime();
}

QString dateAndTime(const QDateTime& moment) {
    return moment.toString(dateFormat) + QLatin1Char(' ') +
           NetTimeText::twentyFourHour(moment.time());
}

// A start.net line's moment (written in local time) in the net's time; as written when
// unreadable.
QString periodEdge(const NetReportData& net, const QString& line) {
    if (line.trimmed().isEmpty()) {
        return QString();
    }
    const std::optional<QDateTime> local = StartEndLine(line).dateTime();
    return local ? dateAndTime(inNetTime(net, *local)) : StartEndLine(line).value().trimmed();
}

QString operationalEnd(const NetReportData& net) {
    for (auto line = net.startLines.crbegin(); line != net.startLines.crend(); ++line) {
        if (StartEndLine(*line).isEnd()) {
            return periodEdge(net, *line);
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

QString trafficDescription(const InNetTrafficRecord& traffic) {
    QStringList parts{traffic.count.trimmed(),
                      TrafficPrecedence::displayOfRank(traffic.precedenceNumber.trimmed())};
    if (!traffic.goingTo.trimmed().isEmpty()) {
        parts << QStringLiteral("for") << traffic.goingTo.trimmed();
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// A local date as the traffic database holds it (the system's short date, often with a
// two-digit year).
std::optional<QDate> localDate(const QString& text) {
    const QLocale locale = QLocale::system();
    for (const QDate date : {locale.toDate(text.trimmed(), QLocale::ShortFormat),
                             QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy")),
                             QDate::fromString(text.trimmed(), Qt::ISODate)}) {
        if (date.isValid()) {
            return date.year() < 1970 ? date.addYears(100) : date;
        }
    }
    return std::nullopt;
}

// When a radiogram was received: local date and local time.
std::optional<QDateTime> receivedAt(const RadiogramRecord& radiogram) {
    const std::optional<QDate> date = localDate(radiogram.receivedDate);
    const std::optional<QTime> time = NetTimeline::read(radiogram.receivedTime);
    if (!date || !time) {
        return std::nullopt;
    }
    return QDateTime(*date, *time);
}

// When a radiogram was passed on: a local date with a UTC time, the UTC day being the one
// that falls on that local date.
std::optional<QDateTime> passedAt(const RadiogramRecord& radiogram) {
    const std::optional<QDate> date = localDate(radiogram.sentDate);
    const std::optional<QTime> time = NetTimeline::read(radiogram.sentTime);
    if (!date || !time) {
        return std::nullopt;
    }
    for (const int days : {0, -1, 1}) {
        const QDateTime utc(date->addDays(days), *time, Qt::UTC);
        if (utc.toLocalTime().date() == *date) {
            return utc;
        }
    }
    return QDateTime(*date, *time, Qt::UTC);
}

QString radiogramDescription(const RadiogramRecord& radiogram) {
    QStringList parts{radiogram.precedence.trimmed()};
    QStringList to{radiogram.toName.trimmed(), radiogram.toCity.trimmed()};
    to.removeAll(QString());
    if (!to.isEmpty()) {
        parts << QStringLiteral("for") << to.join(QStringLiteral(", "));
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// One line of the log, placed in time; rows without a readable time keep their place after
// the row they follow.
struct LogRow {
    qint64 seconds = 0;
    int order = 0;
    QStringList cells; // time, from, from msg #, to, to msg #, subject
};

// Where the net's times begin: the first start, else the first time the net wrote.
QTime timelineStart(const NetReportData& net) {
    if (const std::optional<QDateTime> start = StartEndLine(net.firstStartLine()).dateTime()) {
        return inNetTime(net, *start).time();
    }
    for (const NetControlEntry& entry : net.netControls) {
        if (const std::optional<QTime> time = NetTimeline::read(entry.time)) {
            return *time;
        }
    }
    for (const CheckInRecord& checkIn : net.checkIns) {
        if (const std::optional<QTime> time = NetTimeline::read(checkIn.logtime)) {
            return *time;
        }
    }
    return QTime(0, 0);
}

class LogBuilder {
public:
    explicit LogBuilder(const NetReportData& net)
        : m_net(net), m_start(timelineStart(net)), m_netControls(net, m_start) {}

    QList<LogRow> rows() {
        addNetControlChanges();
        addCheckInsAndTheirTraffic();
        addRadiograms();
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const LogRow& a, const LogRow& b) {
            return a.seconds != b.seconds ? a.seconds < b.seconds : a.order < b.order;
        });
        return m_rows;
    }

private:
    void addNetControlChanges() {
        for (qsizetype index = 0; index < m_netControls.changes().size(); ++index) {
            const auto& [seconds, station] = m_netControls.changes().at(index);
            add(seconds, {NetTimeline::shown(m_net.netControls.at(index).time), station, QString(),
                          QStringLiteral("Net"), QString(), QStringLiteral("Takes net control")});
        }
    }

    void addCheckInsAndTheirTraffic() {
        NetTimeline timeline(m_start);
        qint64 seconds = std::numeric_limits<qint64>::min() / 2;
        for (const CheckInRecord& checkIn : m_net.checkIns) {
            seconds = timeline.place(checkIn.logtime).value_or(seconds);
            m_checkInTimes.append(seconds);
            if (checkIn.callsign.trimmed().isEmpty()) {
                continue;
            }
            add(seconds, {NetTimeline::shown(checkIn.logtime), checkIn.callsign.trimmed(),
                          QString(), m_netControls.inChargeAt(seconds), QString(), checkInSubject(checkIn)});
        }
        // Add Record stores a check-in and then the traffic it lists, so a traffic row belongs
        // to its station's first check-in not before the one of the row ahead of it.
        qsizetype searchFrom = 0;
        for (const InNetTrafficRecord& traffic : m_net.traffic) {
            const QString from = traffic.callsignFrom.trimmed().toUpper();
            qsizetype listedAt = -1;
            for (qsizetype i = searchFrom; i < m_net.checkIns.size() && listedAt < 0; ++i) {
                if (m_net.checkIns[i].callsign.trimmed().toUpper() == from) {
                    listedAt = i;
                }
            }
            if (listedAt >= 0) {
                searchFrom = listedAt;
            }
            addTraffic(traffic, listedAt);
        }
    }

    void addTraffic(const InNetTrafficRecord& traffic, qsizetype listedAt) {
        const bool timed = listedAt >= 0;
        const qint64 seconds =
            timed ? m_checkInTimes[listedAt] : std::numeric_limits<qint64>::max();
        const QString time =
            timed ? NetTimeline::shown(m_net.checkIns[listedAt].logtime) : QString();
        const QString from = traffic.callsignFrom.trimmed().toUpper();
        const QString what = trafficDescription(traffic);
        add(seconds, {time, from, QString(), m_netControls.inChargeAt(seconds), QString(),
                      QStringLiteral("Traffic listed: ") + what});
        if (traffic.passed != 0 || !traffic.passedTo.trimmed().isEmpty()) {
            add(seconds,
                {QString(), from, QString(), traffic.passedTo.trimmed().toUpper(), QString(),
                 (traffic.passed != 0 ? QStringLiteral("Traffic passed: ")
                                      : QStringLiteral("Traffic to pass: ")) +
                     what});
        }
    }

    // Radiograms from stations of the net received, or passed on, while the net ran: with
    // their message numbers.
    void addRadiograms() {
        const std::optional<QDateTime> start = StartEndLine(m_net.firstStartLine()).dateTime();
        if (!start) {
            return;
        }
        const StartEndLine latest(m_net.latestStartLine());
        const std::optional<QDateTime> end =
            latest.isEnd() ? latest.dateTime() : std::optional<QDateTime>(m_net.preparedAt);
        QSet<QString> stations;
        for (const CheckInRecord& checkIn : m_net.checkIns) {
            stations.insert(checkIn.callsign.trimmed().toUpper());
        }
        const QDateTime netStart = inNetTime(m_net, *start);
        const auto during = [&start, &end](const QDateTime& moment) {
            return moment >= *start && (!end || moment <= *end);
        };
        for (const RadiogramRecord& radiogram : m_net.radiograms) {
            const QString from = radiogram.sendingStation.trimmed().toUpper();
            if (from.isEmpty() || !stations.contains(from)) {
                continue;
            }
            const QString number = radiogram.messageNumber.trimmed();
            const QString what = radiogramDescription(radiogram);
            if (const std::optional<QDateTime> received = receivedAt(radiogram);
                received && during(*received)) {
                const QDateTime moment = inNetTime(m_net, *received);
                const qint64 seconds = netStart.secsTo(moment);
                add(seconds, {NetTimeText::twentyFourHour(moment.time()), from, number,
                              m_netControls.inChargeAt(seconds), QString(),
                              QStringLiteral("Radiogram received: ") + what});
            }
            const std::optional<QDateTime> passed = passedAt(radiogram);
            if (radiogram.sent != 0 && !radiogram.sentTo.trimmed().isEmpty() && passed &&
                during(*passed)) {
                const QDateTime moment = inNetTime(m_net, *passed);
                const qint64 seconds = netStart.secsTo(moment);
                add(seconds, {NetTimeText::twentyFourHour(moment.time()), m_netControls.inChargeAt(seconds),
                              number, radiogram.sentTo.trimmed().toUpper(), QString(),
                              QStringLiteral("Radiogram passed: ") + what});
            }
        }
    }

    void add(qint64 seconds, QStringList cells) {
        m_rows.append({seconds, m_nextOrder++, std::move(cells)});
    }

    const NetReportData& m_net;
    QTime m_start;
    NetControlHistory m_netControls;
    QList<qint64> m_checkInTimes;
    QList<LogRow> m_rows;
    int m_nextOrder = 0;
};

ReportTable logTable(const NetReportData& net) {
    ReportTable table;
    table.captions =
        QStringList{QStringLiteral("Time"), QStringLiteral("From"),  QStringLiteral("Msg #"),
                    QStringLiteral("To"),   QStringLiteral("Msg #"), QStringLiteral("Message")};
    for (LogRow& row : LogBuilder(net).rows()) {
        table.rows.append(std::move(row.cells));
    }
    return table;
}

QString firstNetControlOf(const NetReportData& net) {
    return net.netControls.isEmpty() ? net.currentNetControl.trimmed().toUpper()
                                     : net.netControls.first().callsign.trimmed().toUpper();
}

QString preparedLine(const NetReportData& net) {
    return QStringLiteral("5. Prepared by: ") + net.preparedBy +
           QStringLiteral("   Date/Time Prepared: ") + dateAndTime(inNetTime(net, net.preparedAt)) +
           net.timeZoneLabel;
}

QString radiogramsMissing(const NetReportData& net) {
    return QStringLiteral("Radiograms are not listed: ") + net.radiogramProblem;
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
    text +=
        field(QStringLiteral("2. Operational Period From:"), periodEdge(net, net.firstStartLine()));
    text += field(QStringLiteral("To:"), operationalEnd(net));
    text += QStringLiteral("</tr>\r\n<tr>");
    text += field(QStringLiteral("3. Radio Operator (Net Control):"), firstNetControl);
    text += field(QStringLiteral("Frequency:"), net.frequency.trimmed());
    text += field(QStringLiteral("Times:"), net.timeZoneLabel.trimmed());
    text += QStringLiteral(
        "</tr>\r\n</table>\r\n<h3>4. Communications Log</h3>\r\n"
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n"
        "<tr><th rowspan=\"2\">Time</th><th colspan=\"2\">From</th><th colspan=\"2\">To</th>"
        "<th rowspan=\"2\">Message</th></tr>\r\n"
        "<tr><th>Call Sign/ID</th><th>Msg #</th><th>Call Sign/ID</th><th>Msg #</th></tr>\r\n");
    for (const QStringList& row : logTable(net).rows) {
        text += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            text += QStringLiteral("<td>") + HtmlText::escaped(cell) + QStringLiteral("</td>");
        }
        text += QStringLiteral("</tr>\r\n");
    }
    text += QStringLiteral("</table>\r\n");
    if (!net.radiogramProblem.isEmpty()) {
        text += QStringLiteral("<p>") + HtmlText::escaped(radiogramsMissing(net)) +
                QStringLiteral("</p>\r\n");
    }
    text += QStringLiteral("<p>") + HtmlText::escaped(preparedLine(net)) +
            QStringLiteral("</p>\r\n</body></html>\r\n");
    return text;
}
} // namespace

namespace Ics309Report {

QByteArray html(const NetReportData& net) {
    return Windows1252::encode(page(net));
}

Result<> writePdf(const NetReportData& net, const QString& path) {
    QStringList header{
        QStringLiteral("COMMUNICATIONS LOG (ICS 309)"),
        QStringLiteral("1. Incident Name: ") + net.netName,
        QStringLiteral("2. Operational Period From: ") + periodEdge(net, net.firstStartLine()) +
            QStringLiteral("   To: ") + operationalEnd(net),
        QStringLiteral("3. Radio Operator (Net Control): ") + firstNetControlOf(net) +
            QStringLiteral("   Frequency: ") + net.frequency.trimmed() +
            QStringLiteral("   Times: ") + net.timeZoneLabel.trimmed(),
        QStringLiteral("4. Communications Log")};
    if (!net.radiogramProblem.isEmpty()) {
        header.insert(header.size() - 1, radiogramsMissing(net));
    }
    const PagedTable pages(header, logTable(net),
                           preparedLine(net) + QStringLiteral("      ICS 309   Page \\p of \\P"));
    return pages.writePdf(path, QStringLiteral("ICS 309 Communications Log"),
                          QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

} // namespace Ics309Report
