#include "psk31/terminal/PskNetFrames.h"

#include <QtTest>

namespace {

// Frames written with "<" for ENQ and ">" for ETB.
QString spelled(const QString& frame) {
    QString text = frame;
    text.replace(QChar(PskNetFrames::Enq), QLatin1Char('<'));
    text.replace(QChar(PskNetFrames::Etb), QLatin1Char('>'));
    return text;
}

} // namespace

class PskNetFramesTest : public QObject {
    Q_OBJECT

private slots:
    void framesAreExact_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("expected");
        const QString call = QStringLiteral("N0NCS");
        QTest::newRow("Activate Net") << PskNetFrames::activateNet("QNI PSK NET", call)
                                      << "<a<a<aQNI PSK NET><aQNI PSK NET> de N0NCS ";
        QTest::newRow("Close Net")
            << PskNetFrames::closeNet("73 ALL", call) << "<x>73 ALL <x>73 ALL de N0NCS ";
        QTest::newRow("Call Again")
            << PskNetFrames::callAgain("ANY MORE", call) << "<n><nANY MORE > de N0NCS ";
        QTest::newRow("check-in call")
            << PskNetFrames::callForCheckIns("ALL CALL") << "<n><nALL CALL >";
        QTest::newRow("Any Traffic: one ENQ")
            << PskNetFrames::anyTraffic("ANY TRAFFIC?") << "<nANY TRAFFIC?> ";
        QTest::newRow("Send Checkins, empty list")
            << PskNetFrames::checkInList(call, {}) << "<kCheckins: N0NCS,>";
        QTest::newRow("Send Checkins, marks kept")
            << PskNetFrames::checkInList(call, {"N2TEST", "**N3DEMO**"})
            << "<kCheckins: N0NCS,N2TEST,**N3DEMO**,>";
        QTest::newRow("Test/open") << PskNetFrames::testOpen() << "OPENING NET...<a><a>";
        QTest::newRow("Check In") << PskNetFrames::checkIn("RED CROSS", "N2TEST")
                                  << "<yRED CROSS><yRED CROSS>de N2TEST";
        QTest::newRow("Check Out")
            << PskNetFrames::checkOut("N2TEST", "N2TEST") << "<oN2TEST><oN2TEST>de N2TEST";
        QTest::newRow("Traffic for")
            << PskNetFrames::trafficFor("N2TEST", "N3DEMO") << "<rN2TEST_N3DEMO><rN2TEST_N3DEMO>";
        QTest::newRow("Call Station") << PskNetFrames::callStation("N2TEST", "N3DEMO")
                                      << "N3DEMO de N2TEST\r\nN3DEMO de N2TEST k";
        QTest::newRow("check out station")
            << PskNetFrames::checkedOut("N2TEST") << "<iN2TEST_checked out><iN2TEST_checked out>";
        QTest::newRow("verify") << PskNetFrames::verifyCheckIn("N2TEST") << "<sN2TEST_>";
        QTest::newRow("pass traffic") << PskNetFrames::passTraffic("N2TEST", "N3DEMO", "now")
                                      << "<iN2TEST,N3DEMO_N2TEST Pass traffic to N3DEMO now>";
    }
    void framesAreExact() {
        QFETCH(QString, frame);
        QFETCH(QString, expected);
        QCOMPARE(spelled(frame), expected);
    }

    void payloadsNeverCarryFrameCharacters() {
        const QString enq(QChar(PskNetFrames::Enq));
        const QString etb(QChar(PskNetFrames::Etb));
        const QString sneaky = QStringLiteral("N2") + etb + enq + QStringLiteral("yW1AW") + etb;
        QCOMPARE(spelled(PskNetFrames::checkIn(sneaky, sneaky)), "<yN2yW1AW><yN2yW1AW>de N2yW1AW");
        QCOMPARE(spelled(PskNetFrames::checkInList("N0NCS", {sneaky})),
                 "<kCheckins: N0NCS,N2yW1AW,>");
        QCOMPARE(spelled(PskNetFrames::activateNet(sneaky, "N0NCS")),
                 "<a<a<aN2yW1AW><aN2yW1AW> de N0NCS ");
    }
};

QTEST_GUILESS_MAIN(PskNetFramesTest)
#include "test_psk_net_frames.moc"
