#include "RecordingLines.h"
#include "psk31/PskModem.h"
#include "psk31/Resampler.h"
#include "psk31/StreamResampler.h"
#include "psk31/terminal/SerialPortLines.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

struct Station {
    QStringList log;
    PskModem modem{std::make_unique<RecordingLines>(log)};

    // Pulls the transmitter's audio until it stops or the limit is reached.
    std::vector<float> pull(std::size_t limit = 8000 * 600) {
        std::vector<float> audio;
        float block[800];
        while (audio.size() < limit) {
            const int written = modem.transmitAudio(block, 800);
            audio.insert(audio.end(), block, block + written);
            if (written < 800)
                break;
        }
        return audio;
    }
};

} // namespace

class PskModemTest : public QObject {
    Q_OBJECT

private slots:
    void streamInBlocksMatchesOneConversion_data() {
        QTest::addColumn<double>("fromRate");
        QTest::addColumn<double>("toRate");
        QTest::addColumn<int>("block");
        QTest::newRow("modem to a 44.1 kHz card") << 8000.0 << 44100.0 << 160;
        QTest::newRow("48 kHz card to the modem") << 48000.0 << 8000.0 << 960;
        QTest::newRow("44.1 kHz card in odd blocks") << 44100.0 << 8000.0 << 37;
    }
    // A sound card at its own rate: the blocks converted one by one and drained at the end give
    // the same audio as the whole converted at once.
    void streamInBlocksMatchesOneConversion() {
        QFETCH(double, fromRate);
        QFETCH(double, toRate);
        QFETCH(int, block);
        std::vector<float> tone(static_cast<std::size_t>(fromRate / 2));
        for (std::size_t index = 0; index < tone.size(); ++index)
            tone[index] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 1000.0 * index / fromRate));
        const std::vector<float> whole = Resampler::convert(tone, fromRate, toRate).value();
        auto stream = StreamResampler::between(fromRate, toRate).value();
        std::vector<float> joined;
        for (std::size_t first = 0; first < tone.size(); first += block) {
            const int count = static_cast<int>(std::min<std::size_t>(block, tone.size() - first));
            const std::vector<float> part = stream->convert(tone.data() + first, count);
            joined.insert(joined.end(), part.begin(), part.end());
        }
        const std::vector<float> tail = stream->drain();
        joined.insert(joined.end(), tail.begin(), tail.end());
        QVERIFY2(std::abs(static_cast<double>(joined.size()) - static_cast<double>(whole.size())) <= 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(joined.size()).arg(whole.size())));
        for (std::size_t index = 0; index < std::min(joined.size(), whole.size()); ++index)
            QVERIFY2(std::abs(joined[index] - whole[index]) < 1e-3f,
                     qPrintable(QStringLiteral("sample %1").arg(index)));
    }
    void rateThatCannotBeConvertedIsRefused() {
        QVERIFY(!StreamResampler::between(0.0, 8000.0));
    }
    void keysOnlyAroundTheAudio() {
        Station station;
        QVERIFY(station.modem.ptt().selectDevice("fake", 3).ok());
        QCOMPARE(station.log, QStringList({"close", "open fake", "RTS 0", "DTR 0"}));
        QSignalSpy states(&station.modem, &PskModem::OnTxState);
        station.modem.QueueText("test de n0call");
        station.modem.StartTx(0);
        QCOMPARE(station.log.last(), "DTR 1");
        QCOMPARE(states.takeFirst().at(0).toInt(), 1);
        station.modem.StartTx(0); // no harm while sending
        QVERIFY(states.isEmpty());
        std::vector<float> audio = station.pull(8000 * 2);
        QVERIFY(station.modem.TxPending() > 0);
        while (station.modem.TxPending() > 0)
            QVERIFY(!station.pull(800).empty());
        // Idle reversals while nothing is queued: the transmitter never stops by itself.
        QCOMPARE(station.pull(8000).size(), 8000u);
        station.modem.StartRx();
        QVERIFY(!station.pull().empty());
        QVERIFY(station.modem.transmitting());
        QCOMPARE(station.log.last(), "DTR 1");
        station.modem.outputDrained();
        QCOMPARE(station.log.last(), "DTR 0");
        QCOMPARE(states.takeFirst().at(0).toInt(), 0);
    }

    void abortStopsAtOnce() {
        Station station;
        QVERIFY(station.modem.ptt().selectDevice("fake", 1).ok());
        QSignalSpy states(&station.modem, &PskModem::OnTxState);
        station.modem.QueueText("a long message that will never be sent");
        station.modem.StartTx(9);
        station.pull(8000);
        station.modem.AbortTx();
        QCOMPARE(station.modem.TxPending(), 0);
        QCOMPARE(station.log.mid(station.log.size() - 2), QStringList({"RTS 0", "DTR 0"}));
        QCOMPARE(states.last().at(0).toInt(), 0);
        QVERIFY(station.pull().empty());
    }

    void onlyTheChosenLineIsEverSet_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("keyed");
        QTest::newRow("RTS and DTR") << 1 << "RTS DTR";
        QTest::newRow("RTS") << 2 << "RTS -";
        QTest::newRow("DTR") << 3 << "- DTR";
    }
    void onlyTheChosenLineIsEverSet() {
        QFETCH(int, line);
        QFETCH(QString, keyed);
        QStringList log;
        auto lines = std::make_unique<RecordingLines>(log);
        RecordingLines& port = *lines;
        PskModem modem(std::move(lines));
        QVERIFY(modem.ptt().selectDevice("fake", line).ok());
        QCOMPARE(port.state(), "- -");
        modem.StartTx(0);
        QCOMPARE(port.state(), keyed);
        modem.AbortTx();
        QCOMPARE(port.state(), "- -");
        // A line not chosen is cleared on opening and never set afterwards.
        for (const QString& other : {QStringLiteral("RTS"), QStringLiteral("DTR")})
            if (!keyed.contains(other))
                QVERIFY(!log.contains(other + " 1"));
    }

    void watchdogAndCloseRelease() {
        Station station;
        QVERIFY(station.modem.ptt().selectDevice("fake", 2).ok());
        station.modem.ptt().setWatchdogSeconds(1);
        QSignalSpy states(&station.modem, &PskModem::OnTxState);
        QSignalSpy stopped(&station.modem, &PskModem::watchdogStopped);
        station.modem.QueueText("never sent");
        station.modem.StartTx(0);
        QCOMPARE(station.log.last(), "RTS 1");
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(station.log.last(), "RTS 0");
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(stopped.first().at(0).toInt(), 1);
        QCOMPARE(stopped.first().at(1).toString(), "never sent");

        station.modem.ptt().setWatchdogSeconds(600);
        station.modem.StartTx(0);
        station.modem.ptt().close();
        QCOMPARE(station.log.mid(station.log.size() - 2), QStringList({"RTS 0", "close"}));
    }

    void pseudoTerminalOpensAndReportsTheLineOnce() {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const QString device = QString::fromLocal8Bit(ptsname(master));
        PttLine line(std::make_unique<SerialPortLines>());
        QSignalSpy failures(&line, &PttLine::failed);
        QVERIFY(line.selectDevice(device, 1).ok());
        line.key();
        line.release();
        line.key();
        QVERIFY(failures.size() <= 1);
        line.close();
        ::close(master);
    }

    void missingPortIsReported() {
        PttLine line(std::make_unique<SerialPortLines>());
        const Result<> result = line.selectDevice("/nonexistent/ttyPTT", 3);
        QVERIFY(!result.ok());
        QVERIFY(result.errorMessage().contains("/nonexistent/ttyPTT"));
        line.key();
        QVERIFY(!line.keyed());
    }

    void stationsTalk_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("BPSK31") << 0;
        QTest::newRow("QPSK63") << 9;
    }
    void stationsTalk() {
        QFETCH(int, mode);
        Station sender;
        Station listener;
        listener.modem.setMode(0, mode);
        sender.modem.setTxFrequency(1200);
        listener.modem.setRxFrequency(0, 1200);
        QByteArray heard;
        connect(&listener.modem, &PskModem::OnRxChar,
                [&](int code) { heard.append(static_cast<char>(code)); });
        sender.modem.QueueText(QStringLiteral("qst de n0call \u00e9t\u00e9\r\n"));
        sender.modem.StartTx(mode);
        std::vector<float> audio;
        while (sender.modem.TxPending() > 0) {
            const std::vector<float> part = sender.pull(800);
            audio.insert(audio.end(), part.begin(), part.end());
        }
        sender.modem.StartRx();
        const std::vector<float> rest = sender.pull();
        audio.insert(audio.end(), rest.begin(), rest.end());
        // Nothing is decoded while the listener itself transmits.
        listener.modem.StartTx(0);
        listener.modem.receiveAudio(audio.data(), static_cast<int>(audio.size()));
        QVERIFY(heard.isEmpty());
        listener.modem.AbortTx();
        listener.modem.receiveAudio(audio.data(), static_cast<int>(audio.size()));
        // The clock may read a stray character while it settles on the preamble.
        QVERIFY2(heard.endsWith("qst de n0call \xe9t\xe9\r\n"), heard.constData());
        QVERIFY(heard.size() <= 24);
    }

    void tuneEndsWithTheCallSignInMorse() {
        Station station;
        station.modem.setCallSign("N0CALL          ");
        station.modem.StartTx(PskModem::TuneMode);
        const std::vector<float> carrier = station.pull(8000);
        QCOMPARE(carrier.size(), 8000u);
        station.modem.StartRx();
        const std::vector<float> morse = station.pull();
        // The carrier's end, then the key-down stretches of " DE N0CALL": D3 E1 N2 0:5 C4 A2 L4 L4.
        int stretches = 0;
        bool down = false;
        for (std::size_t start = 0; start + 16 <= morse.size(); start += 16) {
            float peak = 0.0f;
            for (std::size_t index = start; index < start + 16; ++index)
                peak = std::max(peak, std::abs(morse[index]));
            const bool nowDown = peak > 0.2f;
            stretches += nowDown && !down ? 1 : 0;
            down = nowDown;
        }
        QCOMPARE(stretches, 1 + 25);
    }

    void imdReadsTheTransmittersLinearity_data() {
        QTest::addColumn<double>("cubic");
        QTest::newRow("clean") << 0.0;
        QTest::newRow("compressed") << 0.15;
    }
    void imdReadsTheTransmittersLinearity() {
        QFETCH(double, cubic);
        Station sender;
        Station listener;
        sender.modem.setAudioLevel(1000);
        sender.modem.StartTx(0);
        std::vector<float> audio = sender.pull(8000 * 4);
        for (float& sample : audio)
            sample = static_cast<float>(sample - cubic * std::pow(sample, 3));
        QList<int> readings;
        connect(&listener.modem, &PskModem::OnImd, [&](int value) { readings << value; });
        listener.modem.receiveAudio(audio.data(), static_cast<int>(audio.size()));
        QVERIFY(!readings.isEmpty());
        // Reversals are two tones of half the peak each; a cubic term puts 3/4 k A^3 at the
        // third-order products and takes 9/4 k A^3 from each tone.
        const double tone = 0.9 / 2.0;
        const double product = 0.75 * cubic * std::pow(tone, 3);
        if (cubic == 0.0) {
            QVERIFY2(readings.last() <= -40, qPrintable(QString::number(readings.last())));
        } else {
            const double expected =
                20.0 * std::log10(product / (tone - 2.25 * cubic * std::pow(tone, 3)));
            QVERIFY2(std::abs(readings.last() - expected) <= 1.5,
                     qPrintable(QStringLiteral("%1 for %2").arg(readings.last()).arg(expected)));
        }
    }
};

QTEST_GUILESS_MAIN(PskModemTest)
#include "test_psk_modem.moc"
