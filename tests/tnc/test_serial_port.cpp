#include "PseudoTerminalPair.h"
#include "tnc/CommEvent.h"
#include "tnc/CommPort.h"

#include <QSignalSpy>
#include <QTest>

// The serial layer on a pseudo-terminal whose other end the test drives.
class TestSerialPort : public QObject {
    Q_OBJECT

    std::unique_ptr<PseudoTerminalPair> m_pair;

private slots:
    void init() {
        m_pair = std::make_unique<PseudoTerminalPair>();
        QVERIFY(m_pair->start());
    }
    void cleanup() { m_pair.reset(); }

    void carriesBytesBothWays() {
        CommPort port;
        QVERIFY(port.setCommPort(m_pair->portPath()));
        QVERIFY(port.setSettings(QStringLiteral("9600,n,8,1")));
        QVERIFY(port.setOpen(true));
        QVERIFY(port.isOpen());

        QVERIFY(port.output(QByteArrayLiteral("CONNECT W1AW\r")));
        QCOMPARE(m_pair->peerReceived(13), QByteArrayLiteral("CONNECT W1AW\r"));
        QTRY_COMPARE(port.outBufferCount(), 0);

        QSignalSpy events(&port, &CommPort::commEvent);
        m_pair->sendFromPeer(QByteArrayLiteral("*** CONNECTED\r\n"));
        QByteArray received;
        QTRY_VERIFY((received += port.input()).size() == 15);
        QCOMPARE(received, QByteArrayLiteral("*** CONNECTED\r\n"));
        QVERIFY(!events.isEmpty());
        QCOMPARE(events.first().first().toInt(), CommEvent::receive);

        QVERIFY(port.setOpen(false));
        QVERIFY(!port.output(QByteArrayLiteral("X")));
    }

    void changesSettingsWhileOpenOrKeepsTheOldOnes() {
        CommPort port;
        QVERIFY(port.setCommPort(m_pair->portPath()));
        QVERIFY(port.setOpen(true));
        Result<> changed = port.setSettings(QStringLiteral("4800,N,8,2"));
        QVERIFY2(changed.ok(), qPrintable(changed.errorMessage()));
        QCOMPARE(port.settings(), QStringLiteral("4800,n,8,2"));
        QVERIFY(port.setHandshaking(CommPort::XonXoff));
        QCOMPARE(port.handshaking(), int(CommPort::XonXoff));

        // A pseudo-terminal refuses parity; four data bits no port takes.
        QVERIFY(!port.setSettings(QStringLiteral("4800,e,7,2")));
        QVERIFY(!port.setSettings(QStringLiteral("4800,n,4,2")));
        QVERIFY(!port.setHandshaking(4));
        QVERIFY(!port.setCommPort(QStringLiteral("2")));
        QCOMPARE(port.settings(), QStringLiteral("4800,n,8,2"));
        QCOMPARE(port.handshaking(), int(CommPort::XonXoff));
        QCOMPARE(port.commPort(), m_pair->portPath());
        QVERIFY(port.output(QByteArrayLiteral("still working")));
        QCOMPARE(m_pair->peerReceived(13), QByteArrayLiteral("still working"));
    }

    void missingPortFailsToOpenWithItsReason() {
        CommPort port;
        QVERIFY(port.setCommPort(m_pair->portPath() + QStringLiteral("-gone")));
        Result<> opened = port.setOpen(true);
        QVERIFY(!opened);
        QCOMPARE(opened.errorMessage(),
                 QStringLiteral("There is no serial port %1-gone: the device is not connected, or "
                                "the name is wrong.")
                     .arg(m_pair->portPath()));
        QVERIFY(!port.isOpen());
    }

    void numbersNameThePlatformsPorts() {
#ifdef Q_OS_WIN
        QCOMPARE(CommPort::deviceName(QStringLiteral("3")), QStringLiteral("COM3"));
#else
        QCOMPARE(CommPort::deviceName(QStringLiteral("1")), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(CommPort::deviceName(QStringLiteral("16")), QStringLiteral("/dev/ttyS15"));
#endif
        QCOMPARE(CommPort::deviceName(QStringLiteral("17")), QStringLiteral("17"));
        const QStringList numbered{QStringLiteral("COM3"), QStringLiteral("com3"),
                                   QStringLiteral(" Com3 "), CommPort::deviceName("3")};
        for (const QString& name : numbered) {
            QCOMPARE(CommPort::commPortOf(name), QStringLiteral("3"));
        }
        const QStringList named{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyACM1"),
                                QStringLiteral("COM17"), QStringLiteral("/dev/ttyS16")};
        for (const QString& name : named) {
            QCOMPARE(CommPort::commPortOf(name), name);
        }
        QCOMPARE(CommPort::deviceName(QStringLiteral("/dev/ttyUSB0")),
                 QStringLiteral("/dev/ttyUSB0"));
    }
};

QTEST_GUILESS_MAIN(TestSerialPort)
#include "test_serial_port.moc"
