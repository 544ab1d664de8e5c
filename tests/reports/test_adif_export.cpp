#include "ReportNetFixture.h"
#include "net/NetTimeText.h"
#include "reports/AdifNetLog.h"

#include <QProcess>
#include <QtTest>
#include <ctime>

namespace {
// An ADIF reader written from the published ADIF 3 format, apart from the writer: the header is
// any text up to <EOH>; a field is <NAME:LENGTH> or <NAME:LENGTH:TYPE> followed by LENGTH bytes
// of data; text between fields is ignored; <EOR> ends a record. Names ignore case.
struct AdifFile {
    QString headerText;
    QMap<QString, QString> header;
    QList<QMap<QString, QString>> records;
    QString problem;
};

AdifFile readAdif(const QByteArray& bytes) {
    AdifFile file;
    qsizetype at = 0;
    QMap<QString, QString> fields;
    bool inHeader = !bytes.startsWith('<');
    if (inHeader) {
        file.headerText = QString::fromUtf8(bytes.left(bytes.indexOf('<')));
    }
    while (true) {
        const qsizetype open = bytes.indexOf('<', at);
        if (open < 0) {
            break;
        }
        const qsizetype close = bytes.indexOf('>', open);
        if (close < 0) {
            file.problem = "unclosed tag";
            break;
        }
        const QList<QByteArray> parts = bytes.mid(open + 1, close - open - 1).split(':');
        const QString name = QString::fromLatin1(parts[0]).toUpper();
        at = close + 1;
        if (name == "EOH") {
            file.header = std::exchange(fields, {});
            inHeader = false;
            continue;
        }
        if (name == "EOR") {
            file.records.append(std::exchange(fields, {}));
            continue;
        }
        bool ok = false;
        const int length = parts.value(1).toInt(&ok);
        if (!ok || length < 0 || at + length > bytes.size()) {
            file.problem = "bad length of " + name;
            break;
        }
        fields.insert(name, QString::fromUtf8(bytes.mid(at, length)));
        at += length;
    }
    if (inHeader || !fields.isEmpty()) {
        file.problem += " unterminated header or record";
    }
    return file;
}

QString startLine(const QDateTime& localTime) {
    return NetTimeText::startEndLine(QStringLiteral("Start: "), localTime);
}
} // namespace

class TestAdifExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The dates below are worked out in UTC.
        qputenv("TZ", "UTC");
        tzset();
    }

    void checkInsBecomeRecordsDatedInUtcWithTheirNetControl() {
        ReportNetFixture fixture;
        fixture.addStartLines({startLine(QDateTime(QDate(2026, 12, 15), QTime(23, 40)))});
        fixture.addNetControls({{"n1ncs", "23:30:00"}, {"K1TOO", "00:01:00"}});
        fixture.addCheckIns({{"W1AW", "Renée", "Newington", "CT", "23:58:10", {}, "net regular", {}},
                             {"", "", "", "", "23:59:00", {}, {}, {}},
                             {"k1abc", "Pat", "Springfield", "ma", "00:03:00", {}, {}, {}}});
        SharedState::instance().NetFrequency = "146.520";
        SharedState::instance().CurrentNcs = {"K1TOO", "00:01:00"};
        const Result<QByteArray> adif =
            AdifNetLog::contents(fixture.read(), "FM", QDateTime(QDate(2026, 12, 16), QTime(1, 2, 3), Qt::UTC));
        QVERIFY2(adif.ok(), qPrintable(adif.errorMessage()));

        const AdifFile file = readAdif(adif.value());
        QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
        QVERIFY(!file.headerText.trimmed().isEmpty());
        QCOMPARE(file.header.value("ADIF_VER"), QString("3.1.4"));
        QCOMPARE(file.header.value("PROGRAMID"), QString("quillrun"));
        QCOMPARE(file.header.value("CREATED_TIMESTAMP"), QString("20261216 010203"));
        QCOMPARE(file.records.size(), 2);
        const QMap<QString, QString> first{{"CALL", "W1AW"},          {"NAME", "Renée"},
                                           {"QTH", "Newington"},      {"STATE", "CT"},
                                           {"QSO_DATE", "20261215"},  {"TIME_ON", "235810"},
                                           {"FREQ", "146.52"},        {"BAND", "2m"},
                                           {"MODE", "FM"},            {"STATION_CALLSIGN", "N1NCS"},
                                           {"COMMENT", "net regular"}};
        QCOMPARE(file.records[0], first);
        QCOMPARE(file.records[1].value("CALL"), QString("K1ABC"));
        QCOMPARE(file.records[1].value("STATE"), QString("MA"));
        QCOMPARE(file.records[1].value("QSO_DATE"), QString("20261216"));
        QCOMPARE(file.records[1].value("STATION_CALLSIGN"), QString("K1TOO"));
        QVERIFY(!file.records[1].contains("COMMENT"));
    }

    void netFrequencyGivesFrequencyOrBand_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("megahertz");
        QTest::addColumn<QString>("band");
        QTest::newRow("MHz bare") << "146.520" << 146.52 << "2m";
        QTest::newRow("MHz named") << "7.230 MHz" << 7.23 << "40m";
        QTest::newRow("kHz named") << "3916 kHz" << 3.916 << "80m";
        QTest::newRow("kHz bare") << "14300" << 14.3 << "20m";
        QTest::newRow("UHF bare") << "442.100" << 442.1 << "70cm";
        QTest::newRow("band") << "2m" << 0.0 << "2m";
        QTest::newRow("band in cm") << "70 cm" << 0.0 << "70cm";
        QTest::newRow("outside the bands") << "99.9" << -1.0 << "";
        QTest::newRow("words") << "Repeater" << -1.0 << "";
        QTest::newRow("blank") << "" << -1.0 << "";
    }
    void netFrequencyGivesFrequencyOrBand() {
        QFETCH(QString, text);
        QFETCH(double, megahertz);
        QFETCH(QString, band);
        const std::optional<AdifNetLog::FrequencyBand> read = AdifNetLog::frequencyBand(text);
        QCOMPARE(read.has_value(), megahertz >= 0);
        if (read) {
            QCOMPARE(read->megahertz, megahertz);
            QCOMPARE(read->band, band);
        }
    }

    void aNetNeverStartedIsRefused() {
        ReportNetFixture fixture;
        fixture.addCheckIns({{"W1AW", "", "", "", "10:00:00", {}, {}, {}}});
        const Result<QByteArray> adif =
            AdifNetLog::contents(fixture.read(), "FM", QDateTime::currentDateTimeUtc());
        QVERIFY(!adif.ok());
        QVERIFY(adif.errorMessage().contains("has not been started"));
    }

    void theModeIsKeptPerNet() {
        ReportNetFixture fixture;
        QCOMPARE(AdifNetLog::readMode(fixture.folder()), QString("FM"));
        QVERIFY(AdifNetLog::writeMode(fixture.folder(), "ssb").ok());
        QCOMPARE(AdifNetLog::readMode(fixture.folder()), QString("SSB"));
        ReportNetFixture other("Other");
        QCOMPARE(AdifNetLog::readMode(other.folder()), QString("FM"));
    }

    void commandLineExportsTheNetWithItsMode() {
        ReportNetFixture fixture;
        fixture.addStartLines({startLine(QDateTime(QDate(2026, 12, 15), QTime(19, 0)))});
        fixture.addNetControls({{"N1NCS", "19:00:00"}});
        fixture.addCheckIns({{"W1AW", "Hiram", "Newington", "CT", "19:01:00", {}, {}, {}}});
        QVERIFY(AdifNetLog::writeMode(fixture.folder(), "SSB").ok());
        QProcess process;
        const QString out = fixture.path("net.adi");
        process.start(qEnvironmentVariable("QUILLRUN_TEST_BIN") + "/quillrun-callsigns",
                      {"export-adif", fixture.folder(), out});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const AdifFile adif = readAdif(file.readAll());
        QCOMPARE(adif.records.size(), 1);
        QCOMPARE(adif.records[0].value("MODE"), QString("SSB"));
        QCOMPARE(adif.records[0].value("STATION_CALLSIGN"), QString("N1NCS"));
        QCOMPARE(adif.records[0].value("TIME_ON"), QString("190100"));
    }
};

QTEST_GUILESS_MAIN(TestAdifExport)
#include "test_adif_export.moc"
