#include "tnc/CommEvent.h"
#include "tnc/SerialSettings.h"

#include <QTest>

class TestSerialSettings : public QObject {
    Q_OBJECT
private slots:
    void readsAndWritesSettingsStrings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("speed");
        QTest::addColumn<char>("parity");
        QTest::addColumn<int>("dataBits");
        QTest::addColumn<QString>("stopBits");
        QTest::addColumn<QString>("written");
        QTest::newRow("usual") << "9600,n,8,1" << 9600 << 'n' << 8 << "1"
                               << "9600,n,8,1";
        QTest::newRow("capital parity from the dialog") << "19200,E,7,2" << 19200 << 'e' << 7 << "2"
                                                        << "19200,e,7,2";
        QTest::newRow("one and a half stop bits") << "1200,M,5,1.5" << 1200 << 'm' << 5 << "1.5"
                                                  << "1200,m,5,1.5";
        QTest::newRow("four data bits") << "110,s,4,1" << 110 << 's' << 4 << "1"
                                        << "110,s,4,1";
    }
    void readsAndWritesSettingsStrings() {
        QFETCH(QString, text);
        Result<SerialSettings> parsed = SerialSettings::parse(text);
        QVERIFY2(parsed.ok(), qPrintable(parsed.errorMessage()));
        QTEST(parsed.value().speed(), "speed");
        QTEST(parsed.value().parity(), "parity");
        QTEST(parsed.value().dataBits(), "dataBits");
        QTEST(parsed.value().stopBitsText(), "stopBits");
        QTEST(parsed.value().toString(), "written");
        QCOMPARE(SerialSettings::parse(parsed.value().toString()).value(), parsed.value());
    }

    void refusesMalformedStrings_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("three fields") << "9600,n,8";
        QTest::newRow("blank inside") << "9600, n,8,1";
        QTest::newRow("speed not a number") << "fast,n,8,1";
        QTest::newRow("speed zero") << "0,n,8,1";
        QTest::newRow("speed negative") << "-9600,n,8,1";
        QTest::newRow("unknown parity") << "9600,x,8,1";
        QTest::newRow("parity word") << "9600,none,8,1";
        QTest::newRow("nine data bits") << "9600,n,9,1";
        QTest::newRow("three stop bits") << "9600,n,8,3";
        QTest::newRow("stop bits 1.0") << "9600,n,8,1.0";
    }
    void refusesMalformedStrings() {
        QFETCH(QString, text);
        Result<SerialSettings> parsed = SerialSettings::parse(text);
        QVERIFY(!parsed.ok());
        QVERIFY(parsed.errorMessage().contains(text));
    }

    void namesEveryPortEvent_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("cts") << 3 << false << "Change in CTS Detected";
        QTest::newRow("ring") << 6 << false << "The Phone is Ringing";
        QTest::newRow("port failure") << 1999 << true << "Unknown error or event";
        QTest::newRow("code 7") << 7 << true << "Unknown error or event";
    }
    void namesEveryPortEvent() {
        QFETCH(int, code);
        QTEST(CommEvent::isError(code), "error");
        QTEST(CommEvent::message(code), "message");
    }
};

QTEST_GUILESS_MAIN(TestSerialSettings)
#include "test_serial_settings.moc"
