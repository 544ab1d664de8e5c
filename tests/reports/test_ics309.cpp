#include "ReportNetFixture.h"
#include "net/NetTimeText.h"
#include "reports/Ics309Report.h"
#include "shell/AppFolders.h"
#include "shell/Clock.h"
#include "shell/Database.h"
#include "support/PdfText.h"

#include <QRegularExpression>

namespace {
// The cells of every row of the communications log, as the page shows them.
QList<QStringList> logRows(const QByteArray& page) {
    const QString text = QString::fromLatin1(page);
    const qsizetype log = text.indexOf(QLatin1String("<h3>4. Communications Log</h3>"));
    static const QRegularExpression row(QStringLiteral("<tr>(<td>.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch& found : row.globalMatch(text.mid(log))) {
        QStringList cells;
        for (const QRegularExpressionMatch& value : cell.globalMatch(found.captured(1))) {
            cells << value.captured(1);
        }
        rows << cells;
    }
    return rows;
}

} // namespace

class Ics309Test : public QObject {
    Q_OBJECT
private slots:
    void eachCheckInGoesToTheNetControlInChargeThenWithItsTraffic() {
        ReportNetFixture net(QStringLiteral("ARES & RACES"));
        net.fillBusyNet();
        const QByteArray page = Ics309Report::html(net.read());
        QVERIFY(page.contains("<td><b>1. Incident Name:</b> ARES &amp; RACES</td>"));
        QVERIFY(page.contains("<td><b>3. Radio Operator (Net Control):</b> W1NCS</td>"));
        const QList<QStringList> expected{
            {"23:00:00", "W1NCS", "", "Net", "", "Takes net control"},
            {"23:01:05", "W1AW/M", "", "W1NCS", "",
             "Check-in: Hiram, Newington, CT (says &quot;hi&quot;)"},
            {"23:01:05", "W1AW/M", "", "W1NCS", "", "Traffic listed: 2 Routine for Boston"},
            {"", "W1AW/M", "", "K1NCS", "", "Traffic passed: 2 Routine for Boston"},
            {"23:03:10", "N2Q&lt;&amp;&gt;", "", "W1NCS", "",
             "Check-in: Zo\u00eb &#321;ukasz, Krak\u00f3w, NY"},
            {"23:03:10", "N2Q&lt;&amp;&gt;", "", "W1NCS", "",
             "Traffic listed: 3 EMERGENCY for Hartford"},
            {"23:03:10", "N2Q&lt;&amp;&gt;", "", "W1NCS", "",
             "Traffic listed: lots Priority for &quot;Here&quot;"},
            {"", "N2Q&lt;&amp;&gt;", "", "W1AW", "",
             "Traffic passed: lots Priority for &quot;Here&quot;"},
            {"23:10:00", "K1NCS", "", "Net", "", "Takes net control"},
        };
        QCOMPARE(logRows(page), expected);
    }

    // A net across midnight, in UTC and in local time: rows in the order they happened, every
    // time in one 24-hour form, and who prepared the log and when.
    void netAcrossMidnightKeepsItsOrder_data() {
        QTest::addColumn<bool>("useUtc");
        QTest::newRow("UTC") << true;
        QTest::newRow("local") << false;
    }
    void netAcrossMidnightKeepsItsOrder() {
        QFETCH(bool, useUtc);
        ReportNetFixture net;
        SharedState& shared = SharedState::instance();
        shared.setUseUtc(useUtc);
        shared.TimeZoneLabel = useUtc ? QStringLiteral(" (UTC)") : QStringLiteral(" (LOCAL)");
        shared.Settings.callsign = QStringLiteral("N0OP");
        shared.Settings.name = QStringLiteral("Pat");
        const QDateTime start(QDate(2026, 12, 13), QTime(23, 50), Qt::UTC);
        shared.setClock(std::make_unique<FixedClock>(start.addSecs(3600)));
        // The net's own clock: what the log and ncs.net hold for each moment.
        const auto at = [&useUtc, &start](int minutes) {
            const QDateTime moment = start.addSecs(minutes * 60);
            return useUtc ? moment : moment.toLocalTime();
        };
        net.addStartLines(
            {NetTimeText::startEndLine(QStringLiteral("Start: "), start.toLocalTime()),
             NetTimeText::startEndLine(QStringLiteral("End: "),
                                       start.addSecs(40 * 60).toLocalTime())});
        // The first net control was chosen when the net was made, before it started; the
        // second as a local net writes it, in the system's time text.
        net.addNetControls(
            {{QStringLiteral("W1NCS"), NetTimeText::twentyFourHour(at(-5).time())},
             {QStringLiteral("K1NCS"), at(20).time().toString(QStringLiteral("h:mm:ss AP"))}});
        net.addCheckIns({{QStringLiteral("K1AAA"),
                          {},
                          {},
                          {},
                          NetTimeText::twentyFourHour(at(5).time()),
                          {},
                          {},
                          {}},
                         {QStringLiteral("K1BBB"),
                          {},
                          {},
                          {},
                          NetTimeText::twentyFourHour(at(15).time()),
                          {},
                          {},
                          {}},
                         {QStringLiteral("K1CCC"),
                          {},
                          {},
                          {},
                          NetTimeText::twentyFourHour(at(30).time()),
                          {},
                          {},
                          {}}});
        const auto time = [&at](int minutes) {
            return NetTimeText::twentyFourHour(at(minutes).time());
        };
        const QByteArray page = Ics309Report::html(net.read());
        const QList<QStringList> expected{
            {time(-5), "W1NCS", "", "Net", "", "Takes net control"},
            {time(5), "K1AAA", "", "W1NCS", "", "Check-in"},
            {time(15), "K1BBB", "", "W1NCS", "", "Check-in"},
            {time(20), "K1NCS", "", "Net", "", "Takes net control"},
            {time(30), "K1CCC", "", "K1NCS", "", "Check-in"},
        };
        QCOMPARE(logRows(page), expected);
        const QString period = at(0).toString(QStringLiteral("MM/dd/yyyy ")) + time(0);
        QVERIFY2(page.contains("<td><b>2. Operational Period From:</b> " + period.toLatin1()),
                 page.constData());
        const QString prepared =
            QStringLiteral("5. Prepared by: N0OP - Pat   Date/Time Prepared: ") +
            at(60).toString(QStringLiteral("MM/dd/yyyy ")) + time(60) + shared.TimeZoneLabel;
        QVERIFY2(page.contains(prepared.toLatin1()), page.constData());
    }

    void radiogramsOfTheNetAppearWithTheirMessageNumbers() {
        ReportNetFixture net;
        const QDateTime start(QDate(2026, 12, 13), QTime(18, 0), Qt::UTC);
        SharedState::instance().setClock(std::make_unique<FixedClock>(start.addSecs(7200)));
        net.addStartLines(
            {NetTimeText::startEndLine(QStringLiteral("Start: "), start.toLocalTime()),
             NetTimeText::startEndLine(QStringLiteral("End: "),
                                       start.addSecs(3600).toLocalTime())});
        net.addNetControls({{QStringLiteral("W1NCS"), QStringLiteral("17:55:00")}});
        net.addCheckIns(
            {{QStringLiteral("K1ABC"), {}, {}, {}, QStringLiteral("18:05:00"), {}, {}, {}}});
        const QLocale locale = QLocale::system();
        const auto localDate = [&locale](const QDateTime& utc) {
            return locale.toString(utc.toLocalTime().date(), QLocale::ShortFormat);
        };
        const auto localTime = [&locale](const QDateTime& utc) {
            return locale.toString(utc.toLocalTime().time(), QStringLiteral("h:mm:ss AP"));
        };
        Database traffic =
            Database::openFile(AppFolders::dataFile(QStringLiteral("Traffic.mdb"))).value();
        const auto addRadiogram = [&](const QString& number, const QString& from,
                                      const QDateTime& received, const QString& sentTo,
                                      const QDateTime& sent) {
            QVERIFY(
                traffic
                    .execute(QStringLiteral(
                                 "INSERT INTO trafficpassed (originmessagenumber, precedence, "
                                 "sendingstation, toname, tocity, recdate, rectime, sent, "
                                 "sentdate, senttime, sentto) VALUES "
                                 "(?, 'Routine', ?, 'Ann Lee', 'Boston', ?, ?, ?, ?, ?, ?)"),
                             {number, from, localDate(received), localTime(received),
                              sentTo.isEmpty() ? 0 : 1,
                              sentTo.isEmpty() ? QString() : localDate(sent),
                              sentTo.isEmpty() ? QString()
                                               : sent.time().toString(QStringLiteral("HH:mm:ss")),
                              sentTo})
                    .ok());
        };
        addRadiogram(QStringLiteral("123"), QStringLiteral("K1ABC"), start.addSecs(10 * 60),
                     QStringLiteral("w1xyz"), start.addSecs(20 * 60));
        addRadiogram(QStringLiteral("124"), QStringLiteral("K1ABC"), start.addSecs(-3600), {}, {});
        addRadiogram(QStringLiteral("125"), QStringLiteral("N9OUT"), start.addSecs(15 * 60), {},
                     {});
        const QList<QStringList> expected{
            {"17:55:00", "W1NCS", "", "Net", "", "Takes net control"},
            {"18:05:00", "K1ABC", "", "W1NCS", "", "Check-in"},
            {"18:10:00", "K1ABC", "123", "W1NCS", "",
             "Radiogram received: Routine for Ann Lee, Boston"},
            {"18:20:00", "W1NCS", "123", "W1XYZ", "",
             "Radiogram passed: Routine for Ann Lee, Boston"},
        };
        QCOMPARE(logRows(Ics309Report::html(net.read())), expected);
    }

    void pdfPagesHoldTheLogAndTheirNumbers() {
        ReportNetFixture net(QStringLiteral("ARES & RACES"));
        net.fillBusyNet();
        QList<ReportNetFixture::CheckIn> many;
        for (int i = 0; i < 120; ++i) {
            many.append({QStringLiteral("K%1XYZ").arg(i),
                         QStringLiteral("Name"),
                         {},
                         {},
                         QStringLiteral("23:30:00"),
                         {},
                         {},
                         {}});
        }
        net.addCheckIns(many);
        const QString path = net.path(QStringLiteral("ics309.pdf"));
        QVERIFY(Ics309Report::writePdf(net.read(), path).ok());
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QLatin1String("COMMUNICATIONS LOG (ICS 309)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("N2Q<&>")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Check-in: Zoë Łukasz, Kraków")));
        static const QRegularExpression pageNumber(QStringLiteral("Page (\\d+) of (\\d+)"));
        QStringList numbers;
        for (const QRegularExpressionMatch& found : pageNumber.globalMatch(text)) {
            numbers << found.captured(1) + QLatin1Char('/') + found.captured(2);
        }
        QVERIFY2(numbers.size() > 1, qPrintable(numbers.join(QLatin1Char(' '))));
        for (int page = 1; page <= numbers.size(); ++page) {
            QCOMPARE(numbers[page - 1], QStringLiteral("%1/%2").arg(page).arg(numbers.size()));
        }
    }
};

QTEST_MAIN(Ics309Test)
#include "test_ics309.moc"
