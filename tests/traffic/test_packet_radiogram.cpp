#include "RadiogramSamples.h"
#include "RecordingTransport.h"
#include "traffic/PacketLink.h"
#include "traffic/PacketRadiogram.h"

#include <QTest>

Q_DECLARE_METATYPE(Radiogram)

class PacketRadiogramTest : public QObject {
    Q_OBJECT
private slots:
    void piecesInOrder_data();
    void piecesInOrder();
    void firstMissingFieldInCheckingOrder_data();
    void firstMissingFieldInCheckingOrder();
    void sendingStopsAtTheFirstRefusal();
    void withoutALinkNothingIsSent();
};

void PacketRadiogramTest::piecesInOrder_data() {
    QTest::addColumn<Radiogram>("radiogram");
    QTest::addColumn<QStringList>("pieces");
    Radiogram routine = RadiogramSamples::routine();
    routine.originMessageNumber = QStringLiteral("  123");
    QTest::newRow("every address piece")
        << routine
        << QStringList{"123 Routine HXG K1ABC 4 SPRINGFIELD, MA 14:05 DEC 5\r",
                       "JOHN SMITH\r",
                       "12 MAIN ST\r",
                       "BOSTON , ",
                       "MA ",
                       "02101\r",
                       "617 555 1212 EXT B\r",
                       "BT\r",
                       "ARRIVE MONDAY X LOVE\r",
                       "BT\r",
                       "MARY\r",
                       "/EX\r"};
    Radiogram noZip = RadiogramSamples::routine();
    noZip.toStreet.clear();
    noZip.toZip = QStringLiteral("  ");
    noZip.toPhone.clear();
    QTest::newRow("empty zip: city and state run on")
        << noZip
        << QStringList{"123  Routine HXG K1ABC 4 SPRINGFIELD, MA 14:05 DEC 5\r",
                       "JOHN SMITH\r",
                       "BOSTON , ",
                       "MA ",
                       "BT\r",
                       "ARRIVE MONDAY X LOVE\r",
                       "BT\r",
                       "MARY\r",
                       "/EX\r"};
}

void PacketRadiogramTest::piecesInOrder() {
    QFETCH(Radiogram, radiogram);
    QFETCH(QStringList, pieces);
    QCOMPARE(PacketRadiogram::pieces(radiogram, QStringLiteral("4 ")), pieces);
}

void PacketRadiogramTest::firstMissingFieldInCheckingOrder_data() {
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("missing");
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("place before name") << QStringList{"toname", "originplace"} << "originplace";
    QTest::newRow("zip before text") << QStringList{"messagetext", "tozip"} << "tozip";
    QTest::newRow("signature last") << QStringList{"signature"} << "signature";
    QTest::newRow("precedence first") << QStringList{"signature", "precedence"} << "precedence";
}

void PacketRadiogramTest::firstMissingFieldInCheckingOrder() {
    QFETCH(QStringList, emptied);
    QFETCH(QString, missing);
    Radiogram radiogram = RadiogramSamples::routine();
    const QHash<QString, QString*> fields = {
        {"precedence", &radiogram.precedence},   {"originplace", &radiogram.originPlace},
        {"toname", &radiogram.toName},           {"tozip", &radiogram.toZip},
        {"messagetext", &radiogram.messageText}, {"signature", &radiogram.signature}};
    for (const QString& field : emptied) {
        // The place counts as empty when it holds blanks only.
        *fields.value(field) =
            field == QLatin1String("originplace") ? QStringLiteral("   ") : QString();
    }
    QCOMPARE(PacketRadiogram::firstMissingField(radiogram), missing);
}

void PacketRadiogramTest::sendingStopsAtTheFirstRefusal() {
    const QStringList pieces = PacketRadiogram::pieces(RadiogramSamples::routine(), "4");
    RecordingTransport all;
    QVERIFY(PacketRadiogram::send(pieces, all).ok());
    QCOMPARE(all.sent(), pieces);
    RecordingTransport refusing(3);
    const Result<> sent = PacketRadiogram::send(pieces, refusing);
    QVERIFY(!sent.ok());
    QCOMPARE(sent.errorMessage(), QStringLiteral("refused"));
    QCOMPARE(refusing.sent(), pieces.mid(0, 3));
}

void PacketRadiogramTest::withoutALinkNothingIsSent() {
    PacketLink::uninstall();
    const Result<> sent = PacketLink::current().send(QStringLiteral("BT\r"));
    QVERIFY(!sent.ok());
    QCOMPARE(sent.errorMessage(), QStringLiteral("no packet link open"));
    auto transport = std::make_shared<RecordingTransport>();
    PacketLink::install(transport);
    QVERIFY(PacketLink::current().send(QStringLiteral("BT\r")).ok());
    QCOMPARE(transport->sent(), QStringList{QStringLiteral("BT\r")});
    PacketLink::uninstall();
}

QTEST_GUILESS_MAIN(PacketRadiogramTest)
#include "test_packet_radiogram.moc"
