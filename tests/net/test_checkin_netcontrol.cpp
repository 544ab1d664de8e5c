#include "CheckInFixture.h"
#include "net/NetControlChange.h"
#include "net/NetFolderFiles.h"
#include "net/NetTimeText.h"
#include "shell/FixedRecordFile.h"

#include <QtTest>

namespace {
QStringList ncsRecords(const QString& netFolder) {
    const FixedRecordFile file(netFolder + QStringLiteral("ncs.net"));
    QStringList records;
    for (int number = 2; number <= file.recordCount(); ++number) {
        const QByteArray record = file.readRecord(number).value_or(QByteArray());
        records << FixedRecordFile::textField(record, 0, 12) + QLatin1Char('|') +
                       FixedRecordFile::textField(record, 12, 30);
    }
    return records;
}
} // namespace

class NetControlChangeTest : public QObject {
    Q_OBJECT

private slots:
    void eachChangeAppendsARecord_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("useUtc");
        QTest::addColumn<QString>("expectedCallsign");
        QTest::newRow("new station, lower case") << "k1abc" << true << "K1ABC";
        QTest::newRow("cancel keeps the current station") << "" << true << "N2TEST";
        QTest::newRow("blank answer keeps it too") << "   " << true << "N2TEST";
        QTest::newRow("cut to 12 characters") << "VE3/G4ABC/MM/X" << true << "VE3/G4ABC/MM";
        QTest::newRow("local time") << "w1aw" << false << "W1AW";
    }
    void eachChangeAppendsARecord() {
        QFETCH(QString, answer);
        QFETCH(bool, useUtc);
        QFETCH(QString, expectedCallsign);
        CheckInFixture net;
        SharedState::instance().setUseUtc(useUtc);
        const NetFolderFiles files(net.netFolder());
        QVERIFY(files.writeFirstNetControl({QStringLiteral("N2TEST"), QStringLiteral("20:00:00")}));

        const NetControlChange change(*net.store());
        QCOMPARE(change.currentCallsign(), QStringLiteral("N2TEST"));
        const Result<NetControlRecord> recorded = change.record(answer);
        QVERIFY2(recorded.ok(), qPrintable(recorded.errorMessage()));

        const QString expectedTime =
            useUtc ? QStringLiteral("23:05:07")
                   : NetTimeText::timeOfDay(CheckInFixture::clockStart().toLocalTime().time());
        QCOMPARE(ncsRecords(net.netFolder()),
                 (QStringList{"N2TEST|20:00:00", expectedCallsign + "|" + expectedTime}));
        QCOMPARE(SharedState::instance().CurrentNcs.callsign, expectedCallsign);
    }
};

QTEST_GUILESS_MAIN(NetControlChangeTest)
#include "test_checkin_netcontrol.moc"
