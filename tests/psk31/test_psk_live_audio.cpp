#include "../net/NetTestFixture.h"
#include "FakePskNet.h"
#include "PrivatePulseServer.h"
#include "RecordingLines.h"
#include "net/NetLogModel.h"
#include "net/windows/NetWindow.h"
#include "psk31/PskModem.h"
#include "psk31/terminal/ModemAudio.h"
#include "psk31/terminal/PskModemNetTransmitter.h"
#include "psk31/terminal/PskDevicePreferences.h"
#include "psk31/terminal/PskNetControl.h"
#include "psk31/terminal/PskTransmitCycle.h"
#include "psk31/windows/PskNetWindows.h"
#include "shell/windows/WindowKinds.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

namespace {

constexpr int Bpsk31 = 0;
constexpr int Patience = 60000;

// Each station plays into a null sink of its own, the two at different rates, and hears the other
// station's sink through a source made from that sink's monitor.
const QByteArray Devices =
    "load-module module-null-sink sink_name=air_a rate=44100 "
    "sink_properties=device.description=StationA\n"
    "load-module module-null-sink sink_name=air_b rate=48000 "
    "sink_properties=device.description=StationB\n"
    "load-module module-remap-source master=air_b.monitor source_name=a_hears "
    "source_properties=device.description=AHearsB\n"
    "load-module module-remap-source master=air_a.monitor source_name=b_hears "
    "source_properties=device.description=BHearsA\n";

bool outputPresent(const QString& description) {
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    return std::any_of(outputs.cbegin(), outputs.cend(), [&](const QAudioDevice& device) {
        return device.description() == description;
    });
}

// The longest run of silent samples between the first and the last loud one.
std::size_t longestGap(const std::vector<float>& audio) {
    const auto loud = [](float sample) { return std::abs(sample) > 0.05f; };
    const auto first = std::find_if(audio.begin(), audio.end(), loud);
    const auto last = std::find_if(audio.rbegin(), audio.rend(), loud).base();
    std::size_t longest = 0;
    std::size_t run = 0;
    for (auto sample = first; sample < last; ++sample) {
        run = std::abs(*sample) < 0.001f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Runs pactl against the test's server; its output (a module's number for load-module).
QString pactl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("failed");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// One station: modem on its sound card, PTT on a recorded port, net control.
struct Station {
    QStringList lineLog;
    std::unique_ptr<RecordingLines> ownedPort = std::make_unique<RecordingLines>(lineLog);
    RecordingLines& port = *ownedPort;
    PskModem modem{std::move(ownedPort)};
    PskModemNetTransmitter radio{modem, [] { return Bpsk31; }};
    MemoryPskNetSettings settings;
    PskNetControl control{radio, settings};
    ModemAudio audio{modem};
    QString heard;
    QStringList audioFailures;
    std::vector<float> captured;

    Station(const QString& call, const QString& output, const QString& input) {
        modem.setMode(0, Bpsk31);
        modem.setSquelchThreshold(0, 50);
        settings.call = call.leftJustified(16);
        QObject::connect(&radio, &PskNetTransmitter::characterReceived,
                         [this](QChar character) { heard += character; });
        QObject::connect(&modem, &PskModem::audioReceived, [this](const float* samples, int count) {
            captured.insert(captured.end(), samples, samples + count);
        });
        QObject::connect(&audio, &ModemAudio::failed,
                         [this](const QString& message) { audioFailures << message; });
        audio.start(input, output);
    }
};

} // namespace

// Two stations joined through a real sound server: text both ways, a check-in reaching the open
// net's log, and the PTT released after tune, text and receive.
class PskLiveAudioTest : public QObject {
    Q_OBJECT

    PrivatePulseServer server;
    std::unique_ptr<NetTestFixture> fixture;
    std::unique_ptr<Station> ncs;
    std::unique_ptr<Station> member;

    static QStringList netLog() {
        auto* net = qobject_cast<NetWindow*>(WindowRegistry::instance().find(WindowKinds::net));
        QStringList calls;
        for (int row = 0; row < net->logModel()->rowCount(); ++row)
            calls << net->logModel()->callsignAt(row);
        return calls;
    }

private slots:
    void initTestCase() {
        if (const QString failure = server.start(Devices); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        if (!QTest::qWaitFor([] { return outputPresent(QStringLiteral("StationB")); }, 10000))
            QSKIP("Qt Multimedia finds no outputs on the private pulseaudio server");
    }
    void cleanupTestCase() { server.stop(); }
    void init() {
        fixture = std::make_unique<NetTestFixture>();
        ncs = std::make_unique<Station>(QStringLiteral("N0NCS"), QStringLiteral("StationA"),
                                        QStringLiteral("AHearsB"));
        member = std::make_unique<Station>(QStringLiteral("N2TEST"), QStringLiteral("StationB"),
                                           QStringLiteral("BHearsA"));
        QVERIFY(ncs->modem.ptt().selectDevice(QStringLiteral("ncs"), 3).ok());
        QVERIFY(member->modem.ptt().selectDevice(QStringLiteral("member"), 2).ok());
        registerPskNetWindows(ncs->control);
    }
    void cleanup() {
        QVERIFY2(ncs->audioFailures.isEmpty(), qPrintable(ncs->audioFailures.join(" | ")));
        QVERIFY2(member->audioFailures.isEmpty(), qPrintable(member->audioFailures.join(" | ")));
        fixture.reset();
        member.reset();
        ncs.reset();
    }

    void stationsWorkANetOverTheSoundServer() {
        fixture->createNet();
        auto* net = qobject_cast<NetWindow*>(WindowRegistry::instance().show(WindowKinds::net));
        net->startNet();
        WindowRegistry::instance().show(WindowKinds::pskNetCheckIns);

        // Half a second of a stalled user interface in the middle of the text leaves no gap.
        ncs->radio.transmitText(QStringLiteral("qst de n0ncs\r\n"));
        QTest::qWait(1500);
        QThread::msleep(500);
        QTRY_VERIFY_WITH_TIMEOUT(member->heard.contains(QStringLiteral("qst de n0ncs")), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!ncs->modem.transmitting(), Patience);
        QTest::qWait(200);
        QVERIFY(longestGap(member->captured) < 40);
        member->radio.transmitText(QStringLiteral("n0ncs de n2test\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(ncs->heard.contains(QStringLiteral("n0ncs de n2test")), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!member->modem.transmitting(), Patience);

        member->settings.tacticalName = QStringLiteral("N3DEMO");
        member->control.send(PskNetCommand::CheckIn);
        QTRY_COMPARE_WITH_TIMEOUT(netLog(), QStringList({"N3DEMO"}), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!member->modem.transmitting(), Patience);
        QCOMPARE(member->port.state(), QStringLiteral("- -"));

        // Tune, text queued during it, then receive: the tune ends, the text goes out, the PTT
        // drops.
        PskTransmitCycle cycle(member->modem);
        member->modem.StartTx(PskModem::TuneMode);
        QCOMPARE(member->port.state(), QStringLiteral("RTS -"));
        // The first characters after a tune may be lost while the receiver settles.
        cycle.transmitText(QStringLiteral("qrv qrv after tune "), Bpsk31);
        QTest::qWait(1000);
        QVERIFY(member->modem.tuning());
        cycle.finishWhenSent(Bpsk31);
        QTRY_VERIFY2_WITH_TIMEOUT(ncs->heard.contains(QStringLiteral("after tune")),
                                  qPrintable(ncs->heard.right(120) + QLatin1Char('|') +
                                             member->lineLog.join(QLatin1Char(','))),
                                  Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!member->modem.transmitting(), Patience);
        QCOMPARE(member->port.state(), QStringLiteral("- -"));
    }

    // The monitor of a station's output is offered as an input and decodes what it plays.
    void listensToWhatTheComputerPlays() {
        const QString monitor = QStringLiteral("Monitor of StationA");
        QVERIFY2(PskDevicePreferences::soundInputs().contains(monitor),
                 qPrintable(PskDevicePreferences::soundInputs().join(QLatin1Char(','))));
        Station listener(QStringLiteral("N5EAR"), QStringLiteral("StationB"), monitor);
        ncs->radio.transmitText(QStringLiteral("qst de n0ncs on the monitor\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(listener.heard.contains(QStringLiteral("on the monitor")),
                                 Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!ncs->modem.transmitting(), Patience);
        QVERIFY2(listener.audioFailures.isEmpty(), qPrintable(listener.audioFailures.join(" | ")));
    }

    void soundCardThatStopsUnkeysTheTransmitter_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("suspended") << "suspend";
        QTest::newRow("removed") << "unload";
    }
    // A sound device that stops taking audio mid-text, or goes away (the server would move the
    // stream to another device), releases the PTT and says so.
    void soundCardThatStopsUnkeysTheTransmitter() {
        QFETCH(QString, how);
        const QString module = pactl({"load-module", "module-null-sink", "sink_name=air_c",
                                      "sink_properties=device.description=StationC"});
        QVERIFY(module != QStringLiteral("failed"));
        const auto unload = qScopeGuard([&] { pactl({"unload-module", module}); });
        QTRY_VERIFY_WITH_TIMEOUT(outputPresent(QStringLiteral("StationC")), Patience);
        Station station(QStringLiteral("N4STOP"), QStringLiteral("StationC"),
                        QStringLiteral("AHearsB"));
        QVERIFY(station.modem.ptt().selectDevice(QStringLiteral("stop"), 3).ok());
        station.radio.transmitText(QStringLiteral("qst qst qst de n4stop the device stops\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(station.modem.sentCharacters() > 2, Patience);
        QCOMPARE(station.port.state(), QStringLiteral("- DTR"));

        QElapsedTimer clock;
        qint64 unkeyedAfter = -1;
        QObject::connect(&station.modem, &PskModem::OnTxState, [&](int state) {
            if (state == 0 && unkeyedAfter < 0)
                unkeyedAfter = clock.elapsed();
        });
        clock.start();
        const QStringList command = how == "suspend" ? QStringList{"suspend-sink", "air_c", "1"}
                                                     : QStringList{"unload-module", module};
        QVERIFY(pactl(command) != QStringLiteral("failed"));
        QTRY_COMPARE_WITH_TIMEOUT(station.port.state(), QStringLiteral("- -"), Patience);
        qInfo("The PTT dropped %lld ms after the sound card stopped.", unkeyedAfter);
        QVERIFY(!station.modem.transmitting());
        QVERIFY(!station.audioFailures.isEmpty());
    }
};

QTEST_MAIN(PskLiveAudioTest)
#include "test_psk_live_audio.moc"
