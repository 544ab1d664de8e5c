/*
 * Checks that check-ins entered in the net window of one shared-net position reach another
 * position: one by the single entry path and two by the batch path. The window opens on a local
 * folder prepared for the server net, set in SharedState::NetFolder before WindowRegistry shows
 * it. A second position joined straight through the server fixture is watched until the three call
 * signs appear.
 */
#include "SharedNetServerFixture.h"
#include "net/NetTestFixture.h"
#include "net/windows/NetWindow.h"
#include "sharednet/ServerNet.h"

#include <QTest>

// Check-ins that arrive from elsewhere (the PSK31 net control's entry, a burst of remote
// check-ins) at the net window of one position of a shared net reach the other position.
class SharedNetWindowCheckInsTest : public QObject {
    Q_OBJECT

private:
    SharedNetServerFixture m_server;

    // Call signs of the store's check-ins, in the order the store returns them.
    static QStringList callsignsOf(const ServerNetStore& store) {
        QStringList callsigns;
        for (const SharedNetRow& row : store.checkIns()) {
            callsigns << row.fields.value(QStringLiteral("callsign")).toString();
        }
        return callsigns;
    }

private slots:
    void initTestCase() {
        const QString problem = m_server.prepare();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Registered before any window opens the shared folder.
        ServerNet::registerOpener();
    }

    void checkInsFromElsewhereReachTheOtherPosition() {
        NetTestFixture fixture;
        const qint64 netId = m_server.createNet(QStringLiteral("Drill"));
        const Result<QString> folder = ServerNet::prepareFolder(
            m_server.settings(), netId, QStringLiteral("Drill"),
            QDir(AppFolders::applicationFolder()).filePath(QStringLiteral("sharednets")),
            AppFolders::dataFolder());
        QVERIFY2(folder.ok(), qPrintable(folder.errorMessage()));
        // Kept with native separators and a trailing separator.
        SharedState::instance().NetFolder =
            QDir::toNativeSeparators(folder.value()) + QDir::separator();
        // The other position; its store is the one watched.
        auto shelter = m_server.join(netId, QStringLiteral("K1SHL"), QStringLiteral("shelter"));
        QVERIFY(shelter.store);

        auto* window =
            qobject_cast<NetWindow*>(WindowRegistry::instance().show(QStringLiteral("quillrun")));
        QVERIFY(window);
        window->startNet();
        // Entered in lower case and expected later as N3PSK.
        const Result<> overTheAir = window->checkInFromElsewhere(QStringLiteral("n3psk"));
        QVERIFY2(overTheAir.ok(), qPrintable(overTheAir.errorMessage()));
        const CheckInEntry::BatchOutcome burst = window->checkInsFromElsewhere(
            {QStringLiteral("N3UDP"), QStringLiteral("N3UDQ")}, false);
        QVERIFY2(burst.ok(), qPrintable(burst.logged.errorMessage()));

        // Polled for up to 5000 ms, since the check-ins reach the other position later than they
        // are logged.
        QTRY_COMPARE_WITH_TIMEOUT(callsignsOf(*shelter.store),
                                  (QStringList{"N3PSK", "N3UDP", "N3UDQ"}), 5000);
        // Forgets the net opened by the window so it does not stay open after the test.
        NetStore::forgetOpenNet();
    }
};

QTEST_MAIN(SharedNetWindowCheckInsTest)
#include "test_shared_net_window_checkins.moc"
