#include "psk31/terminal/PskNetFrames.h"
#include "psk31/terminal/PskNetReceiver.h"

#include <QtTest>

namespace {

// Received text written with "<" for ENQ and ">" for ETB; each message comes out as its command
// letter, a colon and the payload.
QStringList messagesIn(const QString& spelled) {
    PskNetReceiver receiver;
    QStringList messages;
    for (QChar character : spelled) {
        if (character == QLatin1Char('<')) {
            character = QChar(PskNetFrames::Enq);
        } else if (character == QLatin1Char('>')) {
            character = QChar(PskNetFrames::Etb);
        }
        if (const auto message = receiver.receive(character)) {
            const char* letter = message->command == PskNetReceiver::Command::CheckIn    ? "y"
                                 : message->command == PskNetReceiver::Command::CheckOut ? "o"
                                                                                         : "r";
            messages << QLatin1String(letter) + QLatin1Char(':') + message->payload;
        }
    }
    return messages;
}

} // namespace

class PskNetReceiverTest : public QObject {
    Q_OBJECT

private slots:
    void picksOutMessages_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("check-in sent twice")
            << "<yN2TEST><yN2TEST>de N2TEST" << QStringList{"y:N2TEST"};
        QTest::newRow("check-in copies disagree") << "<yN2TEZT><yN2TEST>de N2TEST" << QStringList{};
        QTest::newRow("check-in copies apart") << "<yN2TEST> QRZ <yN2TEST>" << QStringList{};
        QTest::newRow("check-in copy after a damaged one")
            << "<yN2\tTEST><yN2TEST><yN2TEST>" << QStringList{"y:N2TEST"};
        QTest::newRow("check-out and traffic")
            << "<oN2TEST> <rN2TEST_N3DEMO>" << QStringList{"o:N2TEST", "r:N2TEST_N3DEMO"};
        QTest::newRow("payload as received") << "<y n2test><y n2test>" << QStringList{"y: n2test"};
        QTest::newRow("other letters act on nothing")
            << "<a<a<aNET><kCheckins: N0NCS,N2TEST,>N2TEST>" << QStringList{};
        QTest::newRow("a letter lasts until the next ENQ")
            << "<iN2TEST_checked out>N2TEST><yN3DEMO><yN3DEMO>" << QStringList{"y:N3DEMO"};
        QTest::newRow("backspace never reaches the buffer")
            << "<yN2\bTEST><yN2TEST>" << QStringList{"y:N2TEST"};
        QTest::newRow("line break between ENQ and letter")
            << "<\r\nyN2TEST><yN2TEST>" << QStringList{"y:N2TEST"};
        QTest::newRow("lost ETB, same letter again")
            << "<yN4LOST<yN2TEST><yN2TEST>" << QStringList{"y:N2TEST"};
        QTest::newRow("lost ETB, other frames between")
            << "<yN4LOST<n><nQNI ><yN2TEST><yN2TEST>" << QStringList{"y:N2TEST"};
        QTest::newRow("lost ETB, never closed") << "<oN4LOST de N4LOST" << QStringList{};
        QTest::newRow("control character in payload") << "<yN2\tTEST><yN2\tTEST>" << QStringList{};
        QTest::newRow("line break in payload") << "<oN2TEST\r\n>" << QStringList{};
        QTest::newRow("empty payload") << "<y><o><r>" << QStringList{};
        QTest::newRow("call sign field, longest")
            << "<yABCDEFGHIJKLMNOP><yABCDEFGHIJKLMNOP>" << QStringList{"y:ABCDEFGHIJKLMNOP"};
        QTest::newRow("call sign field, too long") << "<yABCDEFGHIJKLMNOPQ>" << QStringList{};
        QTest::newRow("traffic request, two fields")
            << "<rABCDEFGHIJKLMNOP_ABCDEFGHIJKLMNOP>"
            << QStringList{"r:ABCDEFGHIJKLMNOP_ABCDEFGHIJKLMNOP"};
        QTest::newRow("traffic request, too long")
            << "<rABCDEFGHIJKLMNOP_ABCDEFGHIJKLMNOPQ>" << QStringList{};
    }
    void picksOutMessages() {
        QFETCH(QString, received);
        QFETCH(QStringList, messages);
        QCOMPARE(messagesIn(received), messages);
    }
};

QTEST_GUILESS_MAIN(PskNetReceiverTest)
#include "test_psk_net_receiver.moc"
