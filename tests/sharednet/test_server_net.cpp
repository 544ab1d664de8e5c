#include "SharedNetServerFixture.h"
#include "net/CheckInEntry.h"
#include "net/FolderNetStore.h"
#include "net/NetLogModel.h"
#include "sharednet/ServerNet.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A shared net opened as the program's net store at two positions: what one stores (through
// the store or a grid) the other's store and local copy show, a shared net's folder opens as
// its shared net, and a lost server is announced and refuses writes until it is back.
class ServerNetTest : public QObject {
    Q_OBJECT

private:
    SharedNetServerFixture m_fixture;
    QTemporaryDir m_folders;
    const QString m_templates =
        qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") + QStringLiteral("/dbfiles");
    int m_netNumber = 0;

    struct Net {
        qint64 id = 0;
        QString name;
    };

    Net freshNet() {
        Net net;
        net.name = QStringLiteral("Drill %1").arg(++m_netNumber);
        net.id = m_fixture.createNet(net.name);
        return net;
    }

    QString folderOf(const Net& net, const QString& position) {
        return ServerNet::prepareFolder(m_fixture.settings(), net.id, net.name,
                                        m_folders.filePath(position), m_templates)
            .valueOr(QString());
    }

    std::unique_ptr<ServerNet> position(const Net& net, const QString& callsign,
                                        int timeLimit = 5000) {
        auto connection = std::make_unique<NetServerConnection>(m_fixture.settings());
        connection->setCheckInterval(100);
        connection->setTimeLimit(timeLimit);
        if (!connection->open()) {
            return nullptr;
        }
        Result<std::unique_ptr<ServerNet>> opened = ServerNet::open(
            std::move(connection), {callsign, callsign.toLower()}, net.id, folderOf(net, callsign));
        if (!opened) {
            qWarning() << opened.errorMessage();
            return nullptr;
        }
        return std::move(opened).value();
    }

    static CheckInForm checkIn(const QString& callsign) {
        CheckInForm form;
        form.callsign = callsign;
        return form;
    }

private slots:
    void initTestCase() {
        const QString problem = m_fixture.prepare();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ServerNet::registerOpener();
    }

    void aSharedNetsFolderOpensAsItsSharedNet() {
        const Net net = freshNet();
        const QString folder = folderOf(net, QStringLiteral("opened"));
        QVERIFY(!folder.isEmpty());
        QVERIFY(ServerNet::isSharedNetFolder(folder));
        QCOMPARE(folderOf(net, QStringLiteral("opened")), folder);
        const Result<std::shared_ptr<NetStore>> store = NetStore::ofFolder(folder);
        QVERIFY2(store.ok(), qPrintable(store.errorMessage()));
        QVERIFY(dynamic_cast<ServerNet*>(store.value().get()));
        const Result<std::unique_ptr<ServerNet>> opened = ServerNet::openFolder(
            folder, {QStringLiteral("N1ABC"), QStringLiteral("desk")}, QString());
        QVERIFY2(opened.ok(), qPrintable(opened.errorMessage()));
        QVERIFY(opened.value()->location().contains(net.name));

        // An operator who set no call sign still makes nets and logs check-ins.
        NetServerConnection connection(m_fixture.settings());
        QVERIFY(connection.open().ok());
        const Result<qint64> withoutCall = ServerNetStore::createNet(
            connection, NetPosition::ofThisMachine(QString()), QStringLiteral("No call"));
        QVERIFY2(withoutCall.ok(), qPrintable(withoutCall.errorMessage()));

        // A folder net is untouched by the opener.
        const QString plain = m_folders.filePath(QStringLiteral("plain/"));
        QVERIFY(QDir().mkpath(plain));
        QVERIFY(QFile::copy(m_templates + QStringLiteral("/blank.net"),
                            plain + QStringLiteral("net.mdb")));
        const Result<std::shared_ptr<NetStore>> folderNet = NetStore::ofFolder(plain);
        QVERIFY2(folderNet.ok(), qPrintable(folderNet.errorMessage()));
        QVERIFY(dynamic_cast<FolderNetStore*>(folderNet.value().get()));
    }

    void whatOnePositionStoresTheOtherShows() {
        const Net net = freshNet();
        auto logger = position(net, QStringLiteral("W1LOG"));
        auto shelter = position(net, QStringLiteral("K1SHL"));
        QVERIFY(logger && shelter);
        QSignalSpy shelterChanges(shelter.get(), &NetStore::changed);

        QCOMPARE(logger->addCheckIn(checkIn("w1aw"), "19:02:11").valueOr(0), 1);
        QVERIFY(logger->addCheckIns({checkIn("K1ABC"), checkIn("N2XYZ")}, "19:03:00").ok());
        QTRY_COMPARE(shelter->checkInCallsigns().valueOr({}),
                     (QStringList{"W1AW", "K1ABC", "N2XYZ"}));
        QCOMPARE(shelterChanges.first().at(0).value<NetStore::Part>(), NetStore::Part::Log);
        QCOMPARE(shelter->counts().value().stations, 3);
        QCOMPARE(shelter->previousCheckIns("k1abc").value()->lastRecno, 2);

        // An edit in the logger's grid is stored on the server and reaches the shelter.
        NetLogModel grid;
        QVERIFY(logger->showLog(grid).ok());
        QVERIFY(grid.setData(grid.index(0, NetLogModel::Comment), QStringLiteral("mobile")));
        QTRY_COMPARE(shelter->checkInAtRow(0).value().value(QStringLiteral("comment")),
                     QStringLiteral("mobile"));
        // The same cell changed later at the shelter: the later edit is kept everywhere, and
        // the logger is told.
        QSignalSpy replaced(logger.get(), &NetStore::editReplaced);
        NetLogModel shelterGrid;
        QVERIFY(shelter->showLog(shelterGrid).ok());
        QVERIFY(shelterGrid.setData(shelterGrid.index(0, NetLogModel::Comment),
                                    QStringLiteral("portable")));
        QTRY_COMPARE(replaced.size(), 1);
        const QString told = replaced.first().at(0).toString();
        QVERIFY2(told.contains(QLatin1String("portable")) && told.contains(QLatin1String("K1SHL")),
                 qPrintable(told));
        QCOMPARE(logger->checkInAtRow(0).value().value(QStringLiteral("comment")),
                 QStringLiteral("portable"));

        QVERIFY(shelter->setLocked(true).ok());
        QVERIFY(shelter->appendNetControl({QStringLiteral("K1SHL"), QStringLiteral("19:30")}).ok());
        QTRY_VERIFY(logger->locked());
        QTRY_COMPARE(logger->currentNetControl()->callsign, QStringLiteral("K1SHL"));

        const StoredCheckIn first = logger->checkInAtRow(0).value();
        QVERIFY(
            logger->removeCheckIn(first, "deleted W1AW", [](const QString&) { return QString(); })
                .ok());
        QTRY_COMPARE(shelter->checkInCallsigns().valueOr({}), (QStringList{"K1ABC", "N2XYZ"}));
        QCOMPARE(shelter->server().deletionLines().value(), QStringList{"deleted W1AW"});
    }

    void aLostServerIsSaidAndRefusesWritesUntilItIsBack() {
        const Net net = freshNet();
        auto logger = position(net, QStringLiteral("W1LOG"));
        QVERIFY(logger);
        QSignalSpy reach(logger.get(), &NetStore::reachabilityChanged);
        QVERIFY(logger->addCheckIn(checkIn("W1AW"), "19:02:11").ok());

        QVERIFY2(m_fixture.server.stop(), qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY(!reach.isEmpty());
        QVERIFY(!reach.last().at(0).toString().isEmpty());
        QVERIFY(!logger->checkWritable().ok());
        const Result<qint64> refused = logger->addCheckIn(checkIn("K1ABC"), "19:03:00");
        QVERIFY(!refused.ok());
        QVERIFY2(refused.errorMessage().contains("K1ABC"), qPrintable(refused.errorMessage()));
        QCOMPARE(logger->checkInCallsigns().value(), QStringList{"W1AW"});

        QVERIFY2(m_fixture.server.start(), qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY_WITH_TIMEOUT(reach.last().at(0).toString().isEmpty(), 15000);
        QVERIFY(logger->addCheckIn(checkIn("K1ABC"), "19:04:00").ok());
        QCOMPARE(logger->checkInCallsigns().value(), (QStringList{"W1AW", "K1ABC"}));
    }

    // The server stores a check-in but its answer never arrives (here a commit slower than
    // the time limit): Add Record again, unchanged, finds that check-in instead of logging it
    // twice; the station checking in once more afterwards is a check-in of its own.
    void aCheckInWhoseAnswerWasLostIsNotLoggedTwice() {
        const Net net = freshNet();
        const std::shared_ptr<ServerNet> logger = position(net, QStringLiteral("W1LOG"), 1000);
        QVERIFY(logger);
        QVERIFY2(m_fixture.server.runSql(QStringLiteral(
                     "CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql AS $$ "
                     "BEGIN PERFORM pg_sleep(3); RETURN NULL; END $$; "
                     "CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON net DEFERRABLE "
                     "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION slow_commit()")),
                 qPrintable(m_fixture.server.problem()));
        CheckInEntry entry(logger, nullptr);
        CheckInForm form = checkIn(QStringLiteral("N2LATE"));
        QVERIFY(!entry.addRecord(form).ok());
        QVERIFY2(m_fixture.server.runSql(QStringLiteral(
                     "DROP TRIGGER slow_commit ON net; DROP FUNCTION slow_commit()")),
                 qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY_WITH_TIMEOUT(logger->checkWritable().ok(), 15000);

        form = checkIn(QStringLiteral("N2LATE"));
        const CheckInEntry::Outcome again = entry.addRecord(form);
        QVERIFY2(again.ok(), qPrintable(again.logged.errorMessage()));
        QCOMPARE(again.recno, 1);
        QCOMPARE(logger->checkInCallsigns().value(), QStringList{"N2LATE"});
        form = checkIn(QStringLiteral("N2LATE"));
        QCOMPARE(entry.addRecord(form).recno, 2);
    }
};

QTEST_GUILESS_MAIN(ServerNetTest)
#include "test_server_net.moc"
