#include "ReportNetFixture.h"
#include "reports/NetSummaryFile.h"

class NetSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheLogInItsColumns() {
        ReportNetFixture net(QStringLiteral("ARES & RACES"));
        net.fillBusyNet();
        SharedState::instance().TimeZoneLabel = QStringLiteral(" (LOCAL)");
        const QByteArray expected =
            "Netname: ARES & RACES\r\n"
            "Net Start: 12/13/2026  6:00:00 PM \r\n"
            "Net   End: 12/13/2026  6:47:30 PM   \r\n"
            "\r\n"
            "Net Control Station: W1NCS         --  23:00:00                        (LOCAL)\r\n"
            "Net Control Station: K1NCS         --  23:10:00                        (LOCAL)\r\n"
            "\r\n"
            "CALL          NAME          LOCATION                    LOGTIME\r\r\n"
            "---------     -----------   -----------                 ----------\r\r\n"
            "W1AW/M        Hiram         Newington                   23:01:05\r\n"
            "\r\n"
            "              Nobody                                    23:02:00\r\n"
            "\r\n"
            "N2Q<&>        Zo\xeb"
            " ?ukasz    Krak\xf3"
            "w                      23:03:10\r\n"
            "\r\n"
            "\r\n"
            "\r\n"
            "Total Checkins: 4 \r\n"
            "Total NTS Traffic Passed: 2 \r\n"
            "\r\n"
            "\r\n"
            "*************************End of Log*********************\r\n"
            "\r\n"
            "\r\n";
        QCOMPARE(NetSummaryFile::contents(net.read()), expected);
    }

    void emptyNetShowsHeadersAndTotalsOnly() {
        ReportNetFixture net;
        const QByteArray expected =
            "Netname: Drill\r\n"
            "Net                               \r\n"
            "Net                                 \r\n"
            "\r\n"
            "\r\n"
            "CALL          NAME          LOCATION                    LOGTIME\r\r\n"
            "---------     -----------   -----------                 ----------\r\r\n"
            "\r\n"
            "\r\n"
            "Total Checkins: 1 \r\n"
            "Total NTS Traffic Passed: 0 \r\n"
            "\r\n"
            "\r\n"
            "*************************End of Log*********************\r\n"
            "\r\n"
            "\r\n";
        QCOMPARE(NetSummaryFile::contents(net.read()), expected);
    }

    void valuePastItsColumnMovesToANewLine_data() {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("13-character call fits")
            << QStringLiteral("AB1CDEFGHIJKL") << QStringLiteral("Name") << QStringLiteral("Place")
            << QByteArray(
                   "AB1CDEFGHIJKL Name          Place                       20:00:00\r\n\r\n");
        QTest::newRow("14-character call moves the name")
            << QStringLiteral("AB1CDEFGHIJKLM") << QStringLiteral("Name") << QStringLiteral("Place")
            << QByteArray(
                   "AB1CDEFGHIJKLM\r\n"
                   "              Name          Place                       20:00:00\r\n\r\n");
        QTest::newRow("long name moves the location")
            << QStringLiteral("K1A") << QStringLiteral("A name of fourteen ")
            << QStringLiteral("Place")
            << QByteArray(
                   "K1A           A name of fourteen\r\n"
                   "                            Place                       20:00:00\r\n\r\n");
        QTest::newRow("long location moves the time")
            << QStringLiteral("k1a  ") << QStringLiteral("Ann")
            << QStringLiteral("A place that is 28 character")
            << QByteArray(
                   "K1A           Ann           A place that is 28 character\r\n"
                   "                                                        20:00:00\r\n\r\n");
    }
    void valuePastItsColumnMovesToANewLine() {
        QFETCH(QString, callsign);
        QFETCH(QString, name);
        QFETCH(QString, location);
        QFETCH(QByteArray, entry);
        NetReportData net;
        CheckInRecord checkIn;
        checkIn.callsign = callsign;
        checkIn.name = name;
        checkIn.location = location;
        checkIn.logtime = QStringLiteral("20:00:00");
        net.checkIns = {checkIn};
        const QByteArray header = "----------\r\r\n";
        const QByteArray file = NetSummaryFile::contents(net);
        const qsizetype start = file.indexOf(header) + header.size();
        QCOMPARE(file.mid(start, entry.size()), entry);
        QVERIFY(file.mid(start + entry.size()).startsWith("\r\n\r\nTotal Checkins: 2 \r\n"));
    }
};

QTEST_GUILESS_MAIN(NetSummaryTest)
#include "test_net_summary.moc"
