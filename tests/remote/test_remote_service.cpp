#include "remote/MasterQueryReply.h"
#include "remote/RemoteCheckInService.h"
#include "remote/RemoteDatagram.h"
#include "remote/SenderFilter.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

Q_DECLARE_METATYPE(RemoteDatagram::Kind)

namespace {

QStringList recordOfW1aw() {
    QStringList values;
    for (const QString& field : MasterQueryReply::fieldNames()) {
        values << QStringLiteral("%1 of W1AW").arg(field);
    }
    values[0] = QStringLiteral("Hiram");
    values[1] = QStringLiteral("Newington");
    values[4] = QString(); // an empty field gives an empty value
    return values;
}

} // namespace

// The service on loopback, with a fake master database holding W1AW, and a peer that sends
// requests and listens where the replies go.
class RemoteServiceTest : public QObject {
    Q_OBJECT

    QUdpSocket m_peer;
    QList<QByteArray> m_replies;
    QStringList m_lookedUp;
    QStringList m_stored;

    std::unique_ptr<RemoteCheckInService>
    makeService(const QString& acceptFrom = QStringLiteral("local"),
                bool shareContactFields = true) {
        RemoteSettings settings;
        settings.listenPort = 0;
        settings.replyHost = QStringLiteral("127.0.0.1");
        settings.replyPort = m_peer.localPort();
        settings.acceptFrom = acceptFrom;
        settings.shareContactFields = shareContactFields;
        auto service = std::make_unique<RemoteCheckInService>(
            settings,
            [this](const QString& callsign) -> Result<std::optional<QStringList>> {
                m_lookedUp << callsign;
                if (callsign == QLatin1String("W1AW")) {
                    return std::optional<QStringList>(recordOfW1aw());
                }
                if (callsign == QLatin1String("BROKEN")) {
                    return Failure(QStringLiteral("The master database cannot be read."));
                }
                return std::optional<QStringList>();
            },
            [this](const QStringList& callsigns) {
                m_stored += callsigns;
                return RemoteCheckInService::StoreOutcome{};
            });
        const Result<> started = service->start();
        if (!started.ok()) {
            qWarning("%s", qPrintable(started.errorMessage()));
        }
        return service;
    }

    void send(const RemoteCheckInService& service, const QByteArray& bytes) {
        m_peer.writeDatagram(bytes, QHostAddress::LocalHost, service.listeningPort());
    }

    // Waits until count replies came, or a while longer when fewer are due.
    void collectReplies(int count) { QTRY_VERIFY_WITH_TIMEOUT(m_replies.size() >= count, 5000); }

    // A request known to be answered marks the end of what came before it.
    void sendMarkerAndWait(const RemoteCheckInService& service, int repliesBefore) {
        send(service, "cssw1aw");
        collectReplies(repliesBefore + 22);
    }

private slots:
    void init() {
        m_replies.clear();
        m_lookedUp.clear();
        m_stored.clear();
        QVERIFY(m_peer.bind(QHostAddress::LocalHost, 0));
        connect(&m_peer, &QUdpSocket::readyRead, this, [this] {
            while (m_peer.hasPendingDatagrams()) {
                m_replies << m_peer.receiveDatagram().data();
            }
        });
    }
    void cleanup() {
        m_peer.disconnect(this);
        m_peer.close();
    }

    void parsesEachKind_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<RemoteDatagram::Kind>("kind");
        QTest::addColumn<QString>("callsign");
        using Kind = RemoteDatagram::Kind;
        QTest::newRow("check-in") << QByteArray("acsN2TEST,shelter 4") << Kind::CheckIn << "N2TEST";
        QTest::newRow("check-in keeps case")
            << QByteArray("acsn2test,") << Kind::CheckIn << "n2test";
        QTest::newRow("check-in trimmed") << QByteArray("acs K1ABC ,x") << Kind::CheckIn << "K1ABC";
        QTest::newRow("check-in without comma") << QByteArray("acsN2TEST") << Kind::Ignored << "";
        QTest::newRow("empty call") << QByteArray("acs  ,x") << Kind::Malformed << "";
        QTest::newRow("control character") << QByteArray("acsN2\x01TEST,") << Kind::Malformed << "";
        QTest::newRow("blank inside") << QByteArray("acsN2 TEST,") << Kind::Malformed << "";
        QTest::newRow("call too long")
            << QByteArray("acsABCDEFGHIJKLMNOP,") << Kind::Malformed << "";
        QTest::newRow("query upper-cased") << QByteArray("cssw1aw") << Kind::Query << "W1AW";
        QTest::newRow("query with quote") << QByteArray("cssW1'AW") << Kind::Query << "W1'AW";
        QTest::newRow("presence") << QByteArray("rqp anything") << Kind::Presence << "";
        QTest::newRow("other") << QByteArray("hello") << Kind::Ignored << "";
        QTest::newRow("short") << QByteArray("ac") << Kind::Ignored << "";
        QTest::newRow("too long") << QByteArray("acsN2TEST,") + QByteArray(600, 'x')
                                  << Kind::Malformed << "";
    }
    void parsesEachKind() {
        QFETCH(QByteArray, datagram);
        const RemoteDatagram parsed = RemoteDatagram::parse(datagram);
        QFETCH(RemoteDatagram::Kind, kind);
        QCOMPARE(parsed.kind, kind);
        QTEST(parsed.callsign, "callsign");
    }

    void sendersOutsideTheAcceptedNetworksAreRefused_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("local: loopback") << "local"
                                         << "127.0.0.1" << true;
        QTest::newRow("local: mapped loopback") << "local"
                                                << "::ffff:127.0.0.1" << true;
        QTest::newRow("local: far away") << "local"
                                         << "203.0.113.9" << false;
        QTest::newRow("list: inside") << "192.168.1.0/24"
                                      << "192.168.1.77" << true;
        QTest::newRow("list: outside") << "192.168.1.0/24, 10.0.0.0/8"
                                       << "192.168.2.1" << false;
        QTest::newRow("list: loopback not listed") << "192.168.1.0/24"
                                                   << "127.0.0.1" << false;
        QTest::newRow("any") << "any"
                             << "203.0.113.9" << true;
    }
    void sendersOutsideTheAcceptedNetworksAreRefused() {
        QFETCH(QString, setting);
        QFETCH(QString, sender);
        const Result<SenderFilter> filter = SenderFilter::fromSetting(setting);
        QVERIFY(filter.ok());
        QTEST(filter.value().accepts(QHostAddress(sender)), "accepted");
    }

    void anUnreadableNetworkListIsAnError() {
        const Result<SenderFilter> filter = SenderFilter::fromSetting(QStringLiteral("10.0.0/x"));
        QVERIFY(!filter.ok());
        QVERIFY(filter.errorMessage().contains(QStringLiteral("10.0.0/x")));
    }

    void queriesAreAnsweredWithTwentyTwoDatagramsInOrder() {
        auto service = makeService();
        send(*service, "cssw1aw");
        send(*service, "cssW1AW");
        collectReplies(44);
        QList<QByteArray> expected{
            "fname=Hiram",
            "location=Newington",
            "vhf=vhf of W1AW",
            "uhf=uhf of W1AW",
            "hf=",
            "sixmeters=sixmeters of W1AW",
            "twotwenty=twotwenty of W1AW",
            "sixtymeters=sixtymeters of W1AW",
            "aprs=aprs of W1AW",
            "packet=packet of W1AW",
            "psk31=psk31 of W1AW",
            "internet=internet of W1AW",
            "emailaddress=emailaddress of W1AW",
            "landline=landline of W1AW",
            "landlinenumber=landlinenumber of W1AW",
            "cellphone=cellphone of W1AW",
            "cellphonenumber=cellphonenumber of W1AW",
            "pager=pager of W1AW",
            "pagernumber=pagernumber of W1AW",
            "portable=portable of W1AW",
            "mobile=mobile of W1AW",
            "base=base of W1AW",
        };
        QCOMPARE(m_replies.mid(0, 22), expected);
        QCOMPARE(m_replies.mid(22), expected);
        QCOMPARE(service->counts().queriesAnswered, 2);
    }

    void contactFieldsCanBeWithheld() {
        auto service = makeService(QStringLiteral("local"), false);
        send(*service, "cssW1AW");
        collectReplies(22);
        QCOMPARE(m_replies[12], QByteArray("emailaddress="));
        QCOMPARE(m_replies[13], QByteArray("landline=landline of W1AW"));
        QCOMPARE(m_replies[14], QByteArray("landlinenumber="));
        QCOMPARE(m_replies[16], QByteArray("cellphonenumber="));
        QCOMPARE(m_replies[18], QByteArray("pagernumber="));
    }

    void unknownOrUnreadableRecordsAreNotAnswered() {
        auto service = makeService();
        send(*service, "cssNOSUCH");
        send(*service, "cssW1'AW");
        send(*service, "cssBROKEN");
        sendMarkerAndWait(*service, 0);
        QCOMPARE(m_replies.size(), 22);
        QCOMPARE(m_lookedUp, (QStringList{"NOSUCH", "W1'AW", "BROKEN", "W1AW"}));
        QCOMPARE(service->counts().failedReplies, 1);
    }

    void checkInsWithoutTheirCommaOrFromOutsideAreNotStored() {
        auto service = makeService();
        send(*service, "acsN2TEST,more text");
        send(*service, "acsNOCOMMA");
        send(*service, "rqp");
        sendMarkerAndWait(*service, 0);
        QCOMPARE(m_stored, QStringList{QStringLiteral("N2TEST")});

        auto narrow = makeService(QStringLiteral("192.0.2.0/24"));
        send(*narrow, "acsK1ABC,");
        send(*narrow, "cssW1AW");
        QTRY_COMPARE(narrow->counts().senderRefused, 2);
        QCOMPARE(m_stored, QStringList{QStringLiteral("N2TEST")});
    }

    void aFloodLeavesTheServiceListening() {
        auto service = makeService();
        for (int index = 0; index < 3000; ++index) {
            send(*service, "acs\x01,");
        }
        QTRY_COMPARE(service->counts().malformed + service->counts().queueFull, 3000);
        send(*service, "acsN2TEST,");
        QTRY_COMPARE(m_stored, QStringList{QStringLiteral("N2TEST")});
    }

    void aTakenPortIsReported() {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::Any, 0));
        RemoteSettings settings;
        settings.listenPort = holder.localPort();
        RemoteCheckInService service(
            settings,
            [](const QString&) {
                return Result<std::optional<QStringList>>(std::optional<QStringList>());
            },
            [](const QStringList&) { return RemoteCheckInService::StoreOutcome{}; });
        const Result<> started = service.start();
        QVERIFY(!started.ok());
        QVERIFY(started.errorMessage().startsWith(
            QStringLiteral("UDP port %1 is taken by another program").arg(holder.localPort())));
        QVERIFY(!service.isListening());
    }
};

QTEST_GUILESS_MAIN(RemoteServiceTest)
#include "test_remote_service.moc"
