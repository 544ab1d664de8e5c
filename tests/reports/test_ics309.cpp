#include "ReportNetFixture.h"
#include "reports/Ics309Report.h"

#include <QProcess>

class Ics309Test : public QObject {
    Q_OBJECT
private slots:
    void logsNetControlChangesAndCheckInsInTimeOrder() {
        ReportNetFixture net(QStringLiteral("ARES & RACES"));
        net.fillBusyNet();
        const QByteArray page = Ics309Report::html(net.read());
        QVERIFY(page.contains("<td><b>1. Incident Name:</b> ARES &amp; RACES</td>"));
        QVERIFY(page.contains("<td><b>2. Operational Period From:</b> 12/13/2026  6:00:00 PM</td>"
                              "<td><b>To:</b> 12/13/2026  6:47:30 PM</td>"));
        QVERIFY(page.contains("<td><b>3. Radio Operator (Net Control):</b> W1NCS</td>"));
        const QByteArray rows =
            "<tr><td>23:00:00</td><td>W1NCS</td><td>Net</td><td>Takes net control</td></tr>\r\n"
            "<tr><td>23:01:05</td><td>W1AW/M</td><td>K1NCS</td><td>Check-in: Hiram, Newington, "
            "CT (says &quot;hi&quot;)</td></tr>\r\n"
            "<tr><td>23:03:10</td><td>N2Q&lt;&amp;&gt;</td><td>K1NCS</td><td>Check-in: Zo\xeb"
            " &#321;ukasz, Krak\xf3"
            "w, NY</td></tr>\r\n"
            "<tr><td>23:10:00</td><td>K1NCS</td><td>Net</td><td>Takes net control</td></tr>\r\n"
            "</table>";
        QVERIFY2(page.contains(rows), page.constData());
        QVERIFY(!page.contains("Nobody"));
    }

    void pdfHoldsTheLog() {
        ReportNetFixture net(QStringLiteral("ARES & RACES"));
        net.fillBusyNet();
        const QString path = net.path(QStringLiteral("ics309.pdf"));
        QVERIFY(Ics309Report::writePdf(net.read(), path).ok());
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(QLatin1String("COMMUNICATIONS LOG (ICS 309)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("N2Q<&>")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Check-in: Zoë Łukasz, Kraków")));
    }
};

QTEST_MAIN(Ics309Test)
#include "test_ics309.moc"
