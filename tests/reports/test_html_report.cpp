#include "ReportNetFixture.h"
#include "reports/HtmlNetReport.h"
#include "reports/StartEndLine.h"

class HtmlReportTest : public QObject {
    Q_OBJECT
private slots:
    void writesThePageWithEveryNetTextEscaped() {
        ReportNetFixture net(QStringLiteral("ARES & RACES"));
        net.fillBusyNet();
        ReportTable log;
        log.captions = QStringList{QStringLiteral("Call"), QStringLiteral("Name")};
        log.rows = {QStringList{QStringLiteral("N2Q<&>"), QStringLiteral("Zoë Łukasz 'Luke'")}};
        ReportTable traffic;
        traffic.captions = QStringList{QStringLiteral("#")};
        const QByteArray expected =
            "<b><font face='Arial'><br><center><h4><font color='blue'>Net Name:</font><br>ARES "
            "&amp; RACES</h4>\r\n"
            "</center><br><font color='blue'>Net Control Station: </font>W1NCS         --  "
            "23:00:00                        (UTC)  <br>\r\n"
            "<font color='blue'>Net Control Station: </font>K1NCS         --  23:10:00         "
            "               (UTC)  <br>\r\n"
            "<br>\r\n"
            "<font color='blue'>Net Start:</font>  12/13/2026  6:00:00 PM \r\n"
            "<br><font color='blue'>Net End:</font>    12/13/2026  6:47:30 PM   \r\n"
            "<br><font color='blue'>Total Checkins:</font>  3 \r\n"
            "<br><font color='blue'>NTS Traffic Passed:</font>  2 \r\n"
            "<br><font color='blue'>Comments: </font>Drill &quot;Alpha&quot; &lt;30 min &amp; "
            "done\r\n"
            "<br><br>\r\n"
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n"
            "<tr><th>Call</th><th>Name</th></tr>\r\n"
            "<tr><td>N2Q&lt;&amp;&gt;</td><td>Zo\xeb"
            " &#321;ukasz &#39;Luke&#39;</td></tr>\r\n"
            "</table>\r\n"
            "<br><center><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n"
            "<tr><th>#</th></tr>\r\n"
            "</table>\r\n";
        QCOMPARE(HtmlNetReport::contents(net.read(), log, traffic), expected);
    }

    void emptyNetCountsTheNetControlStationAlone() {
        ReportNetFixture net;
        const QByteArray page = HtmlNetReport::contents(net.read(), {}, {});
        QVERIFY(page.contains("<br><font color='blue'>Total Checkins:</font>  1 \r\n"));
        QVERIFY(page.contains("<br><font color='blue'>NTS Traffic Passed:</font>  0 \r\n"));
        QVERIFY(page.contains("<font color='blue'>Net </font> \r\n"));
    }

    void startEndLineSplitsAtItsFirstColon_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("start") << QStringLiteral("Start: 12/13/2026  6:00:00 PM ")
                               << QStringLiteral("Start:")
                               << QStringLiteral(" 12/13/2026  6:00:00 PM ");
        QTest::newRow("end") << QStringLiteral("End: 12/13/2026  18:47:30     ")
                             << QStringLiteral("End:")
                             << QStringLiteral(" 12/13/2026  18:47:30     ");
        QTest::newRow("no colon") << QStringLiteral("garbled                       ") << QString()
                                  << QString();
    }
    void startEndLineSplitsAtItsFirstColon() {
        QFETCH(QString, line);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QCOMPARE(StartEndLine(line).label(), label);
        QCOMPARE(StartEndLine(line).value(), value);
    }
};

QTEST_GUILESS_MAIN(HtmlReportTest)
#include "test_html_report.moc"
