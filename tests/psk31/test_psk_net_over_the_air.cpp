#include "../net/NetTestFixture.h"
#include "AwgnChannel.h"
#include "FakePskNet.h"
#include "net/NetLogModel.h"
#include "net/windows/NetWindow.h"
#include "psk31/PskModem.h"
#include "psk31/PskTransmitter.h"
#include "psk31/terminal/PskModemNetTransmitter.h"
#include "psk31/terminal/PskNetControl.h"
#include "psk31/windows/PskNetWindows.h"
#include "shell/windows/WindowKinds.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr int Bpsk31 = 0;
constexpr int Block = 400;
constexpr int Patience = 300000;

// A serial port whose lines key nothing.
class UnwiredLines : public SerialLines {
public:
    Result<> open(const QString&) override { return {}; }
    void close() override {}
    bool isOpen() const override { return true; }
    Result<> setRequestToSend(bool) override { return {}; }
    Result<> setDataTerminalReady(bool) override { return {}; }
};

// One station of the net: modem, transmitter over it, settings and net control.
struct Station {
    PskModem modem{std::make_unique<UnwiredLines>()};
    PskModemNetTransmitter radio{modem, [] { return Bpsk31; }};
    MemoryPskNetSettings settings;
    PskNetControl control{radio, settings};
    QString heard;
    int cyclesEnded = 0;

    explicit Station(const QString& call) {
        modem.setMode(0, Bpsk31);
        // Closed to the noise between transmissions.
        modem.setSquelchThreshold(0, 50);
        settings.call = call.leftJustified(16);
        QObject::connect(&radio, &PskNetTransmitter::characterReceived,
                         [this](QChar character) { heard += character; });
        QObject::connect(&radio, &PskNetTransmitter::textSent,
                         [this](quint64, bool) { ++cyclesEnded; });
    }
};

// Mean power of a PSK31 signal at full level, to set the noise against.
double signalPower() {
    PskTransmitter transmitter;
    for (const char code : QByteArray("power"))
        transmitter.queue(static_cast<quint8>(code));
    transmitter.start(PskMode::Bpsk31);
    transmitter.finish();
    const std::vector<float> audio = transmitter.renderToEnd();
    return AwgnChannel::meanPower(audio, 0, audio.size());
}

} // namespace

// Two stations whose sound cards are joined through a noisy channel run a net; the net control
// station has the net window open and its net started.
class PskNetOverTheAirTest : public QObject {
    Q_OBJECT

    std::unique_ptr<NetTestFixture> fixture;
    std::unique_ptr<Station> ncs;
    std::unique_ptr<Station> member;
    std::unique_ptr<AwgnChannel> channel;
    double power = 0;
    QTimer air;

    // Each station hears what the other sends, with noise; a sender whose audio ran out has
    // drained its output.
    void carry(Station& from, Station& to) {
        std::vector<float> block(Block, 0.0f);
        const int written = from.modem.transmitAudio(block.data(), Block);
        channel->addNoise(block, 10.0, power);
        to.modem.receiveAudio(block.data(), Block);
        if (written < Block && from.modem.transmitting()) {
            from.modem.outputDrained();
        }
    }

    static QStringList entries(const char* listName) {
        auto* list = WindowRegistry::instance()
                         .find(WindowKinds::pskNetCheckIns)
                         ->findChild<QListWidget*>(QLatin1String(listName));
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) {
            texts << list->item(row)->text();
        }
        return texts;
    }
    static QStringList netLog() {
        auto* net = qobject_cast<NetWindow*>(WindowRegistry::instance().find(WindowKinds::net));
        QStringList calls;
        for (int row = 0; row < net->logModel()->rowCount(); ++row) {
            calls << net->logModel()->callsignAt(row);
        }
        return calls;
    }
    // Until the station's cycles have ended and its transmitter is off the air.
    static bool idle(const Station& station, int cycles) {
        return station.cyclesEnded == cycles && !station.modem.transmitting();
    }

private slots:
    void init() {
        fixture = std::make_unique<NetTestFixture>();
        ncs = std::make_unique<Station>(QStringLiteral("N0NCS"));
        member = std::make_unique<Station>(QStringLiteral("N2TEST"));
        channel = std::make_unique<AwgnChannel>(PskModem::SampleRate, 31);
        power = signalPower();
        ncs->settings.scripts[PskNetScript::NetCall] = QStringLiteral("QNI PSK NET");
        registerPskNetWindows(ncs->control);
        connect(&air, &QTimer::timeout, this, [this] {
            carry(*ncs, *member);
            carry(*member, *ncs);
        });
        air.start(0);
    }
    void cleanup() {
        air.stop();
        air.disconnect(this);
        fixture.reset();
        member.reset();
        ncs.reset();
    }

    void runsANet() {
        fixture->createNet();
        auto* net = qobject_cast<NetWindow*>(WindowRegistry::instance().show(WindowKinds::net));
        net->startNet();
        QWidget* commands = WindowRegistry::instance().show(WindowKinds::pskNetCommands);
        WindowRegistry::instance().show(WindowKinds::pskNetCheckIns);

        auto* activate = commands->findChild<QPushButton*>(QStringLiteral("Command1"));
        activate->click();
        QVERIFY(!activate->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(idle(*ncs, 1), Patience);
        QVERIFY(activate->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(member->heard.contains(QStringLiteral("QNI PSK NET\x17 de N0NCS")),
                                 Patience);

        // Two stations check in, each frame carrying its check-in twice.
        member->settings.tacticalName = QStringLiteral("N3DEMO");
        member->control.send(PskNetCommand::CheckIn);
        QTRY_VERIFY_WITH_TIMEOUT(idle(*member, 1), Patience);
        member->settings.tacticalName = QStringLiteral("n2test");
        member->control.send(PskNetCommand::CheckIn);
        QTRY_VERIFY_WITH_TIMEOUT(idle(*member, 2), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(entries("list1"), QStringList({"n2test", "N3DEMO"}), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(ncs->heard.count("de N2TEST"), 2, Patience);
        QCOMPARE(netLog(), QStringList({"N3DEMO", "N2TEST"}));

        member->control.send(PskNetCommand::CheckOut);
        QTRY_VERIFY_WITH_TIMEOUT(idle(*member, 3), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(entries("list1"), QStringList({"**n2test**", "N3DEMO"}),
                                  Patience);
        member->control.sendTrafficRequest(QStringLiteral("w1aw"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(*member, 4), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(entries("List2"), QStringList({"n2test_W1AW"}), Patience);

        commands->findChild<QPushButton*>(QStringLiteral("Command8"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(idle(*ncs, 2), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(member->heard.contains("Checkins: N0NCS,**n2test**,N3DEMO,"),
                                 Patience);

        // Damaged by noise: the ETB of the first frame lost, a control character in the second,
        // a printable error in one copy of the third; the fourth came through whole.
        const QString enq(QChar(PskNetFrames::Enq));
        const QString etb(QChar(PskNetFrames::Etb));
        const auto frame = [&](const QString& payload) { return enq + "y" + payload + etb; };
        member->radio.transmitText(enq + "yN4LOST de N4LOST " + frame("N5\tBAD") +
                                   frame("N5\tBAD") + frame("N2TEZT") + frame("N2TEST") +
                                   frame("K9OK") + frame("K9OK"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(*member, 5), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(entries("list1").contains("K9OK"), Patience);
        QCOMPARE(entries("list1"), QStringList({"**n2test**", "K9OK", "N3DEMO"}));
        QCOMPARE(netLog(), QStringList({"N3DEMO", "N2TEST", "K9OK"}));
    }
};

QTEST_MAIN(PskNetOverTheAirTest)
#include "test_psk_net_over_the_air.moc"
