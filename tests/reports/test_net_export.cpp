#include "ReportNetFixture.h"
#include "reports/NetExportFile.h"

#include <QFile>

class NetExportTest : public QObject {
    Q_OBJECT
private slots:
    void writesEveryRecordKindByteForByte() {
        ReportNetFixture net(QStringLiteral("ARES & RACES"));
        net.fillBusyNet();
        const QByteArray expected =
            "\"ARES & RACES\",\"K1NCS\",\"Start: 12/13/2026  6:00:00 PM\","
            "\"End: 12/13/2026  6:47:30 PM\",\"1\",\" 2\",\" 3\",\"146.520 MHz PL \","
            "\"Drill \"\"Alpha\"\" <30 min & done\",\"\"\r\n"
            "\"W1AW/M\",\"Hiram\",\"Newington\",\"CT\",\" 0\",\" 1\",\" 0\",\"23:01:05\",\" 0\","
            "\" 0\",\" 0\",\" 1\",\" 0\",\" 0\",\"says \"\"hi\"\"\",\"Mobile on I-95\",\"\","
            "\" 0\"\r\n"
            "\"N2Q<&>\",\"Zo\xeb ?ukasz \",\"Krak\xf3w\",\"NY\",\" 1\",\" 0\",\" 0\",\"23:03:10\","
            "\" 0\",\" 0\",\" 0\",\" 0\",\" 0\",\" 1\",\"\",\"\",\"x\",\" 1\"\r\n"
            "\"W1AW/M\",\"2\",\"4\",\"Boston\",\"K1NCS\",\" 1\"\r\n"
            "\"N2Q<&>\",\"3\",\"1\",\"Hartford\",\"\",\" 0\"\r\n"
            "\"N2Q<&>\",\"lots\",\"2\",\"\"\"Here\"\"\",\"W1AW\",\" 1\"\r\n";
        QCOMPARE(NetExportFile::contents(net.read()), expected);
    }

    void emptyNetKeptInLocalTimeGivesOnlyTheHeader() {
        ReportNetFixture net;
        SharedState::instance().setUseUtc(false);
        QCOMPARE(NetExportFile::contents(net.read()),
                 QByteArray("\"Drill\",\"\",\"\",\"\",\"0\",\" 0\",\" 0\",\"\",\"\",\"\"\r\n"));
    }

    void stationCommentIsNeverReadFromOutsideTheNetFolder() {
        ReportNetFixture net;
        QFile outside(QDir(net.folder()).filePath(QStringLiteral("../OUT.cmt")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("secret");
        outside.close();
        net.addCheckIns({{QStringLiteral("../OUT"), {}, {}, {}, {}, {}, {}, {}}});
        const NetReportData data = net.read();
        QCOMPARE(data.checkIns.size(), 1);
        QVERIFY(!data.checkIns.first().stationComment.has_value());
        QVERIFY(!NetExportFile::contents(data).contains("secret"));
    }
};

QTEST_GUILESS_MAIN(NetExportTest)
#include "test_net_export.moc"
