#include "FakePskNet.h"
#include "RecordingLines.h"
#include "psk31/PskModem.h"
#include "psk31/terminal/PskModemNetTransmitter.h"
#include "psk31/terminal/PskNetControl.h"

#include <QSignalSpy>
#include <QtTest>

// Net control between a recording transmitter and settings in memory.
class PskNetControlTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingTransmitter> radio;
    std::unique_ptr<MemoryPskNetSettings> settings;
    std::unique_ptr<PskNetControl> control;

    QStringList checkIns() const { return control->checkIns().entries(); }

private slots:
    void init() {
        radio = std::make_unique<RecordingTransmitter>();
        settings = std::make_unique<MemoryPskNetSettings>();
        control = std::make_unique<PskNetControl>(*radio, *settings);
    }
    void cleanup() {
        control.reset();
        settings.reset();
        radio.reset();
    }

    void receivedCheckInsAreListedAndLoggedOnce() {
        QSignalSpy logged(control.get(), &PskNetControl::checkInReceived);
        radio->receive("<yN3DEMO><yN3DEMO>de N3DEMO");
        radio->receive("<yn2test><yn2test>de N2TEST");
        radio->receive("<yN2TEST>");
        QCOMPARE(checkIns(), QStringList({"n2test", "N3DEMO"}));
        QCOMPARE(logged.size(), 2);
        QCOMPARE(logged.at(0).at(0).toString(), "N3DEMO");
        QCOMPARE(logged.at(1).at(0).toString(), "N2TEST");

        control->send(PskNetCommand::SendCheckIns);
        QCOMPARE(radio->sent.last(), "<kCheckins: N0NCS,n2test,N3DEMO,>");
    }

    void checkOutsMarkListedStationsOnly() {
        radio->receive("<yN2TEST><yN2TEST><yW1AW><yW1AW>");
        radio->receive("<oN2TEST><oN2TEST><oK9NONE>");
        QCOMPARE(checkIns(), QStringList({"**N2TEST**", "W1AW"}));
        // Back on the air after checking out: listed again, marked entry kept.
        radio->receive("<yN2TEST><yN2TEST>");
        QCOMPARE(checkIns(), QStringList({"**N2TEST**", "N2TEST", "W1AW"}));
    }

    void trafficRequestsFromTheAirAreNotRepeated() {
        radio->receive("<rN2TEST_N3DEMO><rN2TEST_N3DEMO><rW1AW_N3DEMO>");
        control->addTrafficRequest("k9new", "n3demo");
        control->addTrafficRequest("k9new", "n3demo");
        QCOMPARE(control->trafficRequests(),
                 QStringList({"N2TEST_N3DEMO", "W1AW_N3DEMO", "K9NEW_N3DEMO", "K9NEW_N3DEMO"}));
    }

    void manualCheckInsAreUpperCaseAndUnique() {
        radio->receive("<yn2test><yn2test>");
        QVERIFY(!control->addCheckIn("N2Test"));
        QVERIFY(control->addCheckIn("w1aw"));
        QCOMPARE(checkIns(), QStringList({"n2test", "W1AW"}));
        QVERIFY(radio->sent.isEmpty());
    }

    void checkOutRemovesItsOwnEntryOnceSent() {
        radio->receive("<yAA4A><yAA4A><yCC3C><yCC3C><yBB2B><yBB2B><oBB2B>");
        control->checkOutStation("**BB2B**");
        QCOMPARE(radio->sent.last(), "<iBB2B_checked out><iBB2B_checked out>");
        // Arrives while the frame goes out and takes the old place of the entry.
        radio->receive("<yAA0A><yAA0A>");
        QCOMPARE(checkIns(), QStringList({"AA0A", "AA4A", "**BB2B**", "CC3C"}));
        radio->endCycle();
        QCOMPARE(checkIns(), QStringList({"AA0A", "AA4A", "CC3C"}));
    }

    void marksComeOffWholeMarkedEntriesOnly_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("sent");
        QTest::newRow("marked") << "**N2TEST**"
                                << "<sN2TEST_>";
        QTest::newRow("plain") << "N2TEST"
                               << "<sN2TEST_>";
        QTest::newRow("marked at the start only") << "**N2TEST"
                                                  << "<s**N2TEST_>";
        QTest::newRow("three stars") << "***"
                                     << "<s***_>";
        QTest::newRow("marks around nothing") << "****"
                                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void marksComeOffWholeMarkedEntriesOnly() {
        QFETCH(QString, entry);
        QFETCH(QString, sent);
        control->verifyCheckIn(entry);
        QCOMPARE(radio->sent.join(QString()), sent);
    }

    // Activate Net and Any Traffic in quick succession go out in one transmission of the real
    // transmit cycle; each wait ends once, when its own frame is on the air, and an abort ends
    // the waits of the frames it throws away.
    void eachSendEndsItsOwnWait() {
        QStringList lineLog;
        PskModem modem(std::make_unique<RecordingLines>(lineLog));
        PskModemNetTransmitter onAir(modem, [] { return 0; });
        PskNetControl station(onAir, *settings);
        QSignalSpy states(&modem, &PskModem::OnTxState);
        QStringList ended;
        int anyTrafficPendingWhenActivateEnded = -1;
        station.send(PskNetCommand::ActivateNet, [&] {
            ended << "activate";
            anyTrafficPendingWhenActivateEnded = modem.TxPending();
        });
        station.send(PskNetCommand::AnyTraffic, [&] { ended << "any traffic"; });
        QVERIFY(ended.isEmpty());
        // Played as a sound card would: a tenth of a second of audio every few milliseconds.
        float block[800];
        while (modem.transmitting()) {
            if (modem.transmitAudio(block, 800) < 800)
                modem.outputDrained();
            QTest::qWait(5);
        }
        QCOMPARE(ended, QStringList({"activate", "any traffic"}));
        QVERIFY(anyTrafficPendingWhenActivateEnded > 0);
        QCOMPARE(states.size(), 2); // keyed once for both

        station.send(PskNetCommand::CheckIn, [&] { ended << "check in"; });
        station.send(PskNetCommand::CloseNet, [&] { ended << "close"; });
        modem.transmitAudio(block, 800);
        station.abort();
        QCOMPARE(ended, QStringList({"activate", "any traffic", "check in", "close"}));
        QTest::qWait(120);
        QCOMPARE(ended.size(), 4);
        QVERIFY(!modem.transmitting());
    }

    void memberFramesNeedAStation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("typed") << "n3demo  "
                               << QStringList{"<rN2TEST_N3DEMO><rN2TEST_N3DEMO>",
                                              "N3DEMO de N2TEST\r\nN3DEMO de N2TEST k"};
        QTest::newRow("blank") << "   " << QStringList{};
    }
    void memberFramesNeedAStation() {
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        control->sendTrafficRequest(typed);
        control->callStation(typed);
        QCOMPARE(radio->sent, sent);
    }

    void editingAScriptAlwaysWritesTheSettings() {
        settings->scripts[PskNetScript::Close] = QStringLiteral("73 ALL");
        QVERIFY(control->editScript(PskNetScript::Close, QString()).ok());
        QCOMPARE(control->script(PskNetScript::Close), "73 ALL");
        QCOMPARE(settings->saves, 1);

        QVERIFY(control->editScript(PskNetScript::Close, QString(300, QLatin1Char('x'))).ok());
        QCOMPARE(control->script(PskNetScript::Close), QString(255, QLatin1Char('x')));
        QCOMPARE(settings->saves, 2);

        settings->saveFails = true;
        const Result<> failed = control->editScript(PskNetScript::Close, QStringLiteral("QRT"));
        QCOMPARE(failed.errorMessage(), "The disk is full.");
    }
};

QTEST_GUILESS_MAIN(PskNetControlTest)
#include "test_psk_net_control.moc"
