/*
 * Checks that the export file, the summary file and the ICS-309 HTML of a shared net equal those
 * of a folder net filled with the same writes. One net is an ordinary folder; the other is a local
 * folder tied to a server net by ServerNet::prepareFolder. NetStore::ofFolder opens each, and fill
 * makes the same calls on both. initTestCase must run first: it moves the application home into a
 * temporary folder, fixes the clock and the UTC settings, and registers ServerNet's opener.
 */
#include "SharedNetServerFixture.h"
#include "net/NetFolderCreator.h"
#include "net/NetStore.h"
#include "reports/Ics309Report.h"
#include "reports/NetExportFile.h"
#include "reports/NetReportReader.h"
#include "reports/NetSummaryFile.h"
#include "sharednet/ServerNet.h"
#include "shell/AppFolders.h"
#include "shell/Clock.h"
#include "shell/SharedState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The reports of a shared net are those of a folder net with the same contents, byte for byte:
// the same writes through the net store, one net in a folder, the other on the server.
class SharedNetReportsTest : public QObject {
    Q_OBJECT

private:
    SharedNetServerFixture m_fixture;
    QTemporaryDir m_home;

    // Fills a net only through the NetStore interface, so both kinds get identical calls. The
    // quoted name and the HTML tags in the comment make the reports' escaping part of the
    // comparison.
    static void fill(NetStore& net) {
        QVERIFY(net.setUsesUtc(true));
        QVERIFY(net.setFrequency(QStringLiteral("146.940")));
        QVERIFY(net.writeFirstNetControl({QStringLiteral("N1NCS"), QStringLiteral("19:00:00")}));
        QVERIFY(net.writeFirstStartLine(QStringLiteral("Start: 12/13/2026  7:00:00 PM")));
        CheckInForm pat;
        pat.callsign = QStringLiteral("N2PAT");
        pat.name = QStringLiteral("Pat \"Ace\"");
        pat.location = QStringLiteral("Dover");
        pat.state = QStringLiteral("DE");
        pat.flags.emergency = true;
        // Traffic carried on the check-in itself, in its first traffic row.
        pat.trafficRows[0] = {QStringLiteral("2"), QStringLiteral("Boston"), QStringLiteral("E")};
        pat.nameEdited = 1;
        QVERIFY(net.addCheckIn(pat, QStringLiteral("19:02:03")));
        CheckInForm mobile;
        mobile.callsign = QStringLiteral("W1AW/M");
        mobile.flags.mobile = true;
        mobile.flags.inOut = true;
        mobile.nameEdited = 1;
        // Pat is logged a second time in this batch, which gives the three check-ins expected
        // later.
        QVERIFY(net.addCheckIns({mobile, pat}, QStringLiteral("19:05:00")));
        // addTraffic returns one result per row; only the single row's result is checked.
        QVERIFY(net.addTraffic(
                       {{QStringLiteral("W1AW/M"), QStringLiteral("1"), QStringLiteral("Albany"),
                         QStringLiteral("Welfare"), QStringLiteral("4"), QStringLiteral("2")}})
                    .first());
        QVERIFY(net.appendNetControl({QStringLiteral("K1NEW"), QStringLiteral("19:30:00")}));
        QVERIFY(net.setStationComment(QStringLiteral("W1AW/M"), QStringLiteral("on I-95")));
        QVERIFY(net.setNetComment(QStringLiteral("Flood drill, <b>no</b> injuries")));
        QVERIFY(net.appendStartEndLine(QStringLiteral("End: 12/13/2026  8:00:00 PM")));
    }

private slots:
    void initTestCase() {
        const QString problem = m_fixture.prepare();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Set before prepareFirstStart so the application folders are made inside the temporary
        // home.
        qputenv("QUILLRUN_HOME", m_home.path().toUtf8());
        qputenv("QUILLRUN_MSGNUM_FILE", m_home.filePath(QStringLiteral("msgnum.ini")).toUtf8());
        QVERIFY(AppFolders::prepareFirstStart().ok());
        // Cleared before setting, so state from earlier runs cannot leak in. The fixed clock makes
        // any time stamp in the reports the same for both reads.
        SharedState::resetForTests();
        SharedState& shared = SharedState::instance();
        shared.setClock(
            std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 13), QTime(20, 5), Qt::UTC)));
        shared.setUseUtc(true);
        shared.TimeZoneLabel = QStringLiteral(" (UTC)");
        shared.OperatorCall = QStringLiteral("N1NCS");
        ServerNet::registerOpener();
    }

    void reportsOfASharedNetAreThoseOfAFolderNet() {
        const QString folderParent = m_home.filePath(QStringLiteral("folder"));
        const QString sharedParent = m_home.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(folderParent) && QDir().mkpath(sharedParent));
        // Folder net built from the templates in the application data folder.
        const Result<QString> folderNet = NetFolderCreator::create(
            folderParent, QStringLiteral("Drill"), AppFolders::dataFolder());
        QVERIFY2(folderNet.ok(), qPrintable(folderNet.errorMessage()));
        const qint64 netId = m_fixture.createNet(QStringLiteral("Drill"));
        // Local folder for server net netId, built from the same templates.
        const Result<QString> sharedNet =
            ServerNet::prepareFolder(m_fixture.settings(), netId, QStringLiteral("Drill"),
                                     sharedParent, AppFolders::dataFolder());
        QVERIFY2(sharedNet.ok(), qPrintable(sharedNet.errorMessage()));

        for (const QString& folder : {folderNet.value(), sharedNet.value()}) {
            Result<std::shared_ptr<NetStore>> store = NetStore::ofFolder(folder);
            QVERIFY2(store.ok(), qPrintable(store.errorMessage()));
            fill(*store.value());
        }
        // Still marked as a shared net after the writes.
        QVERIFY(ServerNet::isSharedNetFolder(sharedNet.value()));

        const Result<NetReportData> folderData =
            NetReportReader::read(folderNet.value(), SharedState::instance());
        const Result<NetReportData> sharedData =
            NetReportReader::read(sharedNet.value(), SharedState::instance());
        QVERIFY2(folderData.ok(), qPrintable(folderData.errorMessage()));
        QVERIFY2(sharedData.ok(), qPrintable(sharedData.errorMessage()));
        // N2PAT twice and W1AW/M once.
        QCOMPARE(sharedData.value().checkIns.size(), 3);
        QCOMPARE(NetExportFile::contents(sharedData.value()),
                 NetExportFile::contents(folderData.value()));
        QCOMPARE(NetSummaryFile::contents(sharedData.value()),
                 NetSummaryFile::contents(folderData.value()));
        QCOMPARE(Ics309Report::html(sharedData.value()), Ics309Report::html(folderData.value()));
    }
};

QTEST_GUILESS_MAIN(SharedNetReportsTest)
#include "test_shared_net_reports.moc"
