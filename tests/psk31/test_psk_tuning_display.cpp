#include "AwgnChannel.h"
#include "psk31/PskModem.h"
#include "psk31/PskTransmitter.h"
#include "psk31/terminal/SerialPortLines.h"
#include "psk31/windows/TuningDisplay.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <numbers>

namespace {

// Stations sending text at the given frequencies, in noise, as the sound card hears them.
std::vector<float> stationsOnTheAir(const QList<int>& frequencies) {
    std::vector<float> air(8000 * 4, 0.0f);
    for (const int hertz : frequencies) {
        PskTransmitter transmitter;
        transmitter.setFrequency(hertz);
        for (const char code : QByteArray("cq cq de n0call n0call k"))
            transmitter.queue(static_cast<quint8>(code));
        transmitter.start(PskMode::Bpsk31);
        transmitter.finish();
        const std::vector<float> audio = transmitter.renderToEnd();
        for (std::size_t index = 0; index < std::min(audio.size(), air.size()); ++index)
            air[index] += 0.2f * audio[index];
    }
    AwgnChannel(8000, 17).addNoise(air, 10.0, 0.02);
    return air;
}

} // namespace

class PskTuningDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void clickTunes_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("receive");
        QTest::addColumn<int>("transmit");
        QTest::newRow("both") << 200 << false << 1500 << 1500;
        QTest::newRow("receive only") << 100 << true << 1000 << 2000;
        QTest::newRow("edge") << 0 << false << 500 << 500;
    }
    void clickTunes() {
        QFETCH(int, x);
        QFETCH(bool, shift);
        QFETCH(int, receive);
        QFETCH(int, transmit);
        PskModem modem(std::make_unique<SerialPortLines>());
        modem.setTxFrequency(2000);
        TuningDisplay display(modem);
        display.resize(401, 100);
        display.show();
        QSignalSpy both(&modem, &PskModem::OnTxRxFrequency);
        QSignalSpy receiveOnly(&modem, &PskModem::OnRxFrequency);
        QTest::mouseClick(&display, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                          QPoint(x, 50));
        QCOMPARE(modem.RxFrequency(0), receive);
        QCOMPARE(modem.TxFrequency(), transmit);
        QCOMPARE((shift ? receiveOnly : both).takeFirst().at(0).toInt(), receive);
        QVERIFY((shift ? both : receiveOnly).isEmpty());
    }

    void showsWhereTheSignalIs() {
        PskModem modem(std::make_unique<SerialPortLines>());
        TuningDisplay display(modem);
        display.resize(401, 100);
        display.show();
        std::vector<float> tone(4096);
        for (std::size_t index = 0; index < tone.size(); ++index)
            tone[index] = static_cast<float>(
                0.3 * std::sin(2.0 * std::numbers::pi * 1800.0 * index / 8000.0));
        modem.receiveAudio(tone.data(), static_cast<int>(tone.size()));
        const QImage shown = display.grab().toImage();
        // 1800 Hz lies at x 260, away from the frequency marks at 1500 Hz; the newest line of
        // the waterfall sits under the scale.
        QCOMPARE(display.frequencyAt(260), 1800);
        const int newest = display.scaleHeight();
        const int signal = QColor(shown.pixel(260, newest)).value();
        for (const int quiet : {40, 100, 320, 380})
            QVERIFY2(QColor(shown.pixel(quiet, newest)).value() < signal,
                     qPrintable(QString::number(quiet)));
    }

    void clickSnapsToTheNearestSignal_data() {
        QTest::addColumn<QList<int>>("stations");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("tuned");
        QTest::newRow("beside a station") << QList<int>{1800} << 1835 << 1800;
        QTest::newRow("below a station") << QList<int>{1200} << 1160 << 1200;
        QTest::newRow("the nearer of two") << QList<int>{1000, 1100} << 1085 << 1100;
        QTest::newRow("no station in reach") << QList<int>{1000} << 1500 << 1500;
        QTest::newRow("noise only") << QList<int>{} << 1234 << 1234;
    }
    void clickSnapsToTheNearestSignal() {
        QFETCH(QList<int>, stations);
        QFETCH(int, clicked);
        QFETCH(int, tuned);
        PskModem modem(std::make_unique<SerialPortLines>());
        TuningDisplay display(modem);
        display.resize(2001, 100);
        display.show();
        const std::vector<float> air = stationsOnTheAir(stations);
        modem.receiveAudio(air.data(), static_cast<int>(air.size()));
        QTest::mouseClick(&display, Qt::LeftButton, Qt::NoModifier,
                          QPoint(display.xAt(clicked), 50));
        QVERIFY2(std::abs(modem.RxFrequency(0) - tuned) <= 3,
                 qPrintable(QString::number(modem.RxFrequency(0))));
    }

    void scaleLabelsGrowCloserWithTheWindow() {
        PskModem modem(std::make_unique<SerialPortLines>());
        TuningDisplay display(modem);
        display.resize(480, 100);
        const int narrow = display.labelStepHertz();
        display.resize(1900, 100);
        const int wide = display.labelStepHertz();
        QVERIFY2(wide < narrow && wide <= 250,
                 qPrintable(QStringLiteral("%1 Hz wide, %2 Hz narrow").arg(wide).arg(narrow)));
    }
};

QTEST_MAIN(PskTuningDisplayTest)
#include "test_psk_tuning_display.moc"
