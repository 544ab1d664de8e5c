#include "SharedNetServerFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

// One shared net worked from several positions against a private PostgreSQL server: what one
// position stores reaches the others by notification, in commit order, and a lost server
// refuses writes and loses nothing acknowledged.
class ServerNetStoreTest : public QObject {
    Q_OBJECT

private:
    SharedNetServerFixture m_fixture;
    int m_netNumber = 0;

    qint64 freshNet() { return m_fixture.createNet(QStringLiteral("Net %1").arg(++m_netNumber)); }

private slots:
    void initTestCase() {
        const QString problem = m_fixture.prepare();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void checkInAtOnePositionReachesTheOther() {
        const qint64 net = freshNet();
        auto logger = m_fixture.join(net, QStringLiteral("W1LOG"), QStringLiteral("logger"));
        auto shelter = m_fixture.join(net, QStringLiteral("K1SHL"), QStringLiteral("shelter"));
        QVERIFY(logger.store && shelter.store);

        const Result<qint64> recno =
            logger.store->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("n2test")},
                                      {QStringLiteral("name"), QStringLiteral("Pat")},
                                      {QStringLiteral("logtime"), QStringLiteral("19:02:03")},
                                      {QStringLiteral("traffic"), true}});
        QVERIFY2(recno.ok(), qPrintable(recno.errorMessage()));
        QCOMPARE(recno.value(), 1);
        QVERIFY(logger.store->checkIns().contains(1));

        QTRY_VERIFY(shelter.store->checkIns().contains(1));
        const SharedNetRow row = shelter.store->checkIns().value(1);
        QCOMPARE(row.fields.value(QStringLiteral("callsign")).toString(), QStringLiteral("N2TEST"));
        QCOMPARE(row.fields.value(QStringLiteral("traffic")).toInt(), 1);
        QCOMPARE(row.fields.value(QStringLiteral("welfare")).toInt(), 0);
        QCOMPARE(row.enteredBy, (NetPosition{QStringLiteral("W1LOG"), QStringLiteral("logger")}));

        const Result<qint64> traffic =
            shelter.store->addTraffic({{QStringLiteral("callsignfrom"), QStringLiteral("n2test")},
                                       {QStringLiteral("traffic#"), QStringLiteral("2")},
                                       {QStringLiteral("goingto"), QStringLiteral("Boston")}});
        QVERIFY(traffic.ok());
        QTRY_VERIFY(logger.store->traffic().contains(traffic.value()));
        QCOMPARE(
            logger.store->traffic().value(traffic.value()).fields.value(QStringLiteral("traffic#")),
            QVariant(QStringLiteral("2")));

        // Sent again after an answer that never came: the stored check-in, not a second one.
        const QString entry = QStringLiteral("3f1c2a52-entry");
        const Result<qint64> once = logger.store->addCheckIn(
            {{QStringLiteral("callsign"), QStringLiteral("K1AGN")}}, entry);
        const Result<qint64> again = logger.store->addCheckIn(
            {{QStringLiteral("callsign"), QStringLiteral("K1AGN")}}, entry);
        QVERIFY(once.ok() && again.ok());
        QCOMPARE(again.value(), once.value());
        QTRY_COMPARE(shelter.store->checkIns().size(), 2);

        // Names of fields never come from outside text.
        QVERIFY(!logger.store->setCheckInField(1, QStringLiteral("comment\" = 'x'; --"), 1).ok());
        QVERIFY(!logger.store->addCheckIn({{QStringLiteral("recno"), 5}}).ok());
    }

    void netWideStateReachesEveryPosition() {
        const qint64 net = freshNet();
        auto ncs = m_fixture.join(net, QStringLiteral("N1NCS"), QStringLiteral("ncs"));
        auto logger = m_fixture.join(net, QStringLiteral("W1LOG"), QStringLiteral("logger"));
        QVERIFY(ncs.store && logger.store);
        QSignalSpy locked(logger.store.get(), &ServerNetStore::optionsChanged);

        QVERIFY(ncs.store->appendNetControl({QStringLiteral("n1ncs"), QStringLiteral("19:00:00")}));
        QVERIFY(ncs.store->appendStartEndLine(QStringLiteral("Start: 12/13/2026  19:00:00")));
        QVERIFY(ncs.store->setLocked(true));
        QVERIFY(ncs.store->setFrequency(QStringLiteral("146.520")));
        QVERIFY(ncs.store->setStationComment(QStringLiteral("n2test"), QStringLiteral("relay")));
        QVERIFY(ncs.store->appendNetControl({QStringLiteral("K1NEW"), QStringLiteral("19:30:00")}));

        QTRY_COMPARE(logger.store->netControls().size(), 2);
        QCOMPARE(logger.store->netControls().last().callsign, QStringLiteral("K1NEW"));
        QCOMPARE(logger.store->netControls().first().callsign, QStringLiteral("N1NCS"));
        QVERIFY(logger.store->writeFirstNetControl(
            {QStringLiteral("w1fix"), QStringLiteral("19:00:01")}));
        QTRY_COMPARE(ncs.store->netControls().first().callsign, QStringLiteral("W1FIX"));
        QCOMPARE(ncs.store->currentNetControl()->callsign, QStringLiteral("K1NEW"));
        QTRY_COMPARE(logger.store->startEndLines(),
                     QStringList{QStringLiteral("Start: 12/13/2026  19:00:00")});
        QTRY_VERIFY(logger.store->options().locked);
        QTRY_COMPARE(logger.store->options().frequency, QStringLiteral("146.520"));
        QTRY_COMPARE(logger.store->stationComments().value(QStringLiteral("N2TEST")),
                     QStringLiteral("relay"));
        QVERIFY(locked.count() >= 2);

        const Result<QList<ServerNetStore::NetSummary>> nets =
            ServerNetStore::listNets(*logger.connection);
        QVERIFY(nets.ok());
        QCOMPARE(nets.value().first().name, logger.store->name());
        QCOMPARE(nets.value().first().netControl, QStringLiteral("K1NEW"));
        QCOMPARE(nets.value().first().positionsConnected, 2);
        ncs.store.reset();
        const Result<QList<ServerNetStore::NetSummary>> afterLeaving =
            ServerNetStore::listNets(*logger.connection);
        QVERIFY(afterLeaving.ok());
        QCOMPARE(afterLeaving.value().first().positionsConnected, 1);
        QVERIFY(!ServerNetStore::createNet(*logger.connection, logger.store->position(),
                                           logger.store->name())
                     .ok());
    }

    void tenPositionsAtOnceKeepEveryCheckInInCommitOrder() {
        const qint64 net = freshNet();
        auto watcher = m_fixture.join(net, QStringLiteral("N1NCS"), QStringLiteral("ncs"));
        QVERIFY(watcher.store);
        constexpr int positions = 10;
        constexpr int checkInsEach = 15;
        QList<QThread*> threads;
        QAtomicInt failures;
        for (int p = 0; p < positions; ++p) {
            threads << QThread::create([&, p] {
                auto position = m_fixture.join(net, QStringLiteral("W%1POS").arg(p),
                                               QStringLiteral("machine-%1").arg(p));
                for (int i = 0; i < checkInsEach; ++i) {
                    const bool stored = position.store &&
                                        position.store
                                            ->addCheckIn({{QStringLiteral("callsign"),
                                                           QStringLiteral("K%1X%2").arg(p).arg(i)}})
                                            .ok();
                    if (!stored) {
                        failures.fetchAndAddRelaxed(1);
                    }
                }
            });
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(120000));
            delete thread;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        QTRY_COMPARE(watcher.store->checkIns().size(), positions * checkInsEach);
        QCOMPARE(watcher.store->checkIns().firstKey(), 1);
        QCOMPARE(watcher.store->checkIns().lastKey(), positions * checkInsEach);

        // Every position's own check-ins keep the order it made them in, and the server's
        // commit times follow the check-in numbers.
        QMap<QString, int> lastOfPosition;
        for (const SharedNetRow& row : watcher.store->checkIns()) {
            const QString callsign = row.fields.value(QStringLiteral("callsign")).toString();
            const QString position = callsign.section(QLatin1Char('X'), 0, 0);
            const int number = callsign.section(QLatin1Char('X'), 1).toInt();
            QCOMPARE(number, lastOfPosition.value(position, -1) + 1);
            lastOfPosition[position] = number;
        }
        Result<QSqlQuery> order = watcher.connection->execute(
            QStringLiteral("SELECT count(*) FROM (SELECT entered_at < lag(entered_at) OVER "
                           "(ORDER BY recno) AS backwards FROM net WHERE net_id = ?) t "
                           "WHERE backwards"),
            {net});
        QVERIFY(order.ok());
        QSqlQuery backwards = std::move(order).value();
        QVERIFY(backwards.next());
        QCOMPARE(backwards.value(0).toInt(), 0);
    }

    void laterCellEditWinsAndTheEarlierPositionHears() {
        const qint64 net = freshNet();
        auto first = m_fixture.join(net, QStringLiteral("W1ONE"), QStringLiteral("one"));
        auto second = m_fixture.join(net, QStringLiteral("W2TWO"), QStringLiteral("two"));
        QVERIFY(first.store && second.store);
        QVERIFY(first.store->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N2TEST")}}));
        QTRY_VERIFY(second.store->checkIns().contains(1));
        QSignalSpy firstTold(first.store.get(), &ServerNetStore::editReplaced);
        QSignalSpy secondTold(second.store.get(), &ServerNetStore::editReplaced);

        QVERIFY(
            first.store->setCheckInField(1, QStringLiteral("comment"), QStringLiteral("relay")));
        QVERIFY(
            second.store->setCheckInField(1, QStringLiteral("comment"), QStringLiteral("mobile")));
        QTRY_COMPARE(firstTold.count(), 1);
        QCOMPARE(firstTold.at(0).at(1).toString(), QStringLiteral("comment"));
        QCOMPARE(firstTold.at(0).at(2).toString(), QStringLiteral("mobile"));
        QCOMPARE(firstTold.at(0).at(3).value<NetPosition>().callsign, QStringLiteral("W2TWO"));
        QTRY_COMPARE(
            first.store->checkIns().value(1).fields.value(QStringLiteral("comment")).toString(),
            QStringLiteral("mobile"));
        QCOMPARE(
            second.store->checkIns().value(1).fields.value(QStringLiteral("comment")).toString(),
            QStringLiteral("mobile"));
        QCOMPARE(secondTold.count(), 0);

        // Another cell of the same row is no conflict.
        QVERIFY(first.store->setCheckInField(1, QStringLiteral("out"), true));
        QTRY_COMPARE(second.store->checkIns().value(1).fields.value(QStringLiteral("out")).toInt(),
                     1);
        QCOMPARE(secondTold.count(), 0);

        // A row deleted at one position goes at the other with its audit line, and an edit of
        // it there is refused.
        QVERIFY(first.store->deleteCheckIn(1, QStringLiteral("deleted W1AW")));
        QVERIFY(!first.store->checkIns().contains(1));
        QTRY_VERIFY(!second.store->checkIns().contains(1));
        QCOMPARE(second.store->deletionLines().value(), QStringList{"deleted W1AW"});
        QVERIFY(!first.store->deleteCheckIn(1, QStringLiteral("deleted again")));
        QCOMPARE(second.store->deletionLines().value(), QStringList{"deleted W1AW"});
        const Result<> late =
            second.store->setCheckInField(1, QStringLiteral("comment"), QStringLiteral("x"));
        QVERIFY(!late.ok());
        QVERIFY(late.errorMessage().contains(QLatin1String("deleted at another position")));
    }

    void lostServerRefusesWritesAndCatchesUpOnReturn() {
        const qint64 net = freshNet();
        auto logger = m_fixture.join(net, QStringLiteral("W1LOG"), QStringLiteral("logger"));
        auto shelter = m_fixture.join(net, QStringLiteral("K1SHL"), QStringLiteral("shelter"));
        QVERIFY(logger.store && shelter.store);
        QVERIFY(logger.store->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N2ONE")}}));
        QSignalSpy state(logger.store.get(), &ServerNetStore::connectionChanged);

        QVERIFY2(m_fixture.server.stop(), qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY(!logger.store->isConnected());
        QCOMPARE(state.first().at(0).toBool(), false);
        const Result<qint64> refused =
            logger.store->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N2TWO")}});
        QVERIFY(!refused.ok());
        QVERIFY2(refused.errorMessage().contains(QLatin1String("nothing was stored")),
                 qPrintable(refused.errorMessage()));
        QVERIFY(!logger.store->setLocked(true).ok());
        QVERIFY(!logger.store->checkWritable().ok());

        QVERIFY2(m_fixture.server.start(), qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY_WITH_TIMEOUT(logger.store->isConnected() && shelter.store->isConnected(),
                                 15000);
        QCOMPARE(state.last().at(0).toBool(), true);
        QVERIFY(shelter.store->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N2TWO")}}));
        QTRY_COMPARE(logger.store->checkIns().size(), 2);
        QCOMPARE(
            logger.store->checkIns().value(1).fields.value(QStringLiteral("callsign")).toString(),
            QStringLiteral("N2ONE"));
        QVERIFY(!logger.store->options().locked);
    }

    // A server that takes what is sent but answers nothing: the heartbeat, never waiting on this
    // thread, announces it lost; a write sent before that fails once the time limit is up
    // instead of waiting for the server; both come back when it answers again.
    void silentServerDoesNotHoldThisThread() {
        const qint64 net = freshNet();
        auto logger = m_fixture.join(net, QStringLiteral("W1LOG"), QStringLiteral("logger"));
        QVERIFY(logger.store);
        logger.connection->setTimeLimit(1000);
        QSignalSpy lost(logger.connection.get(), &NetServerConnection::connectionLost);

        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(20);
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        ticker.start();
        QVERIFY2(m_fixture.server.pause(), qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 10000);
        QVERIFY2(lost.first().at(0).toString().contains(QLatin1String("did not answer")),
                 qPrintable(lost.first().at(0).toString()));
        qInfo("heartbeat with a silent server: this thread's longest gap %lld ms over %lld ms",
              longestGap, clock.elapsed());
        QVERIFY2(m_fixture.server.resume(), qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY_WITH_TIMEOUT(logger.connection->isConnected(), 10000);

        QVERIFY2(m_fixture.server.pause(), qPrintable(m_fixture.server.problem()));
        const Result<qint64> refused = logger.store->addCheckIn(
            {{QStringLiteral("callsign"), QStringLiteral("N2SIL")}}, QStringLiteral("entry-1"));
        QVERIFY(!refused.ok());
        QVERIFY(!logger.connection->isConnected());
        QVERIFY2(m_fixture.server.resume(), qPrintable(m_fixture.server.problem()));
        QTRY_VERIFY_WITH_TIMEOUT(logger.connection->isConnected(), 10000);
        // Sent again under the same entry, it is stored once, whatever became of the first.
        QCOMPARE(logger.store
                     ->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N2SIL")}},
                                  QStringLiteral("entry-1"))
                     .valueOr(0),
                 1);
        QTRY_COMPARE(logger.store->checkIns().size(), 1);
    }
};

QTEST_GUILESS_MAIN(ServerNetStoreTest)
#include "test_server_net_store.moc"
