#include "psk31/PskModem.h"
#include "psk31/terminal/SerialPortLines.h"
#include "psk31/windows/TuningDisplay.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <numbers>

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
        // 1800 Hz lies at x 260, away from the frequency marks at 1500 Hz.
        QCOMPARE(display.frequencyAt(260), 1800);
        const int signal = QColor(shown.pixel(260, 0)).value();
        for (const int quiet : {40, 100, 320, 380})
            QVERIFY2(QColor(shown.pixel(quiet, 0)).value() < signal,
                     qPrintable(QString::number(quiet)));
    }
};

QTEST_MAIN(PskTuningDisplayTest)
#include "test_psk_tuning_display.moc"
