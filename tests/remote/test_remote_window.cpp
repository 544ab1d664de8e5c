#include "../net/NetTestFixture.h"
#include "callsigns/MasterTable.h"
#include "net/NetLogModel.h"
#include "net/windows/NetWindow.h"
#include "remote/windows/RemoteCheckInWindow.h"
#include "remote/windows/RemoteWindows.h"
#include "shell/Database.h"
#include "shell/windows/WindowKinds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUdpSocket>

// The remote check-in window with a real net window and master database, its service on a
// loopback port of the test's choosing.
class RemoteWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<NetTestFixture> m_fixture;
    QUdpSocket m_peer;

    static quint16 freePort() {
        QUdpSocket probe;
        probe.bind(QHostAddress::Any, 0);
        return probe.localPort();
    }

    void useSettings(quint16 listenPort) {
        QSettings store;
        store.beginGroup(QStringLiteral("RemoteCheckIn"));
        store.setValue(QStringLiteral("ListenPort"), listenPort);
        store.setValue(QStringLiteral("ReplyHost"), QStringLiteral("127.0.0.1"));
        store.setValue(QStringLiteral("ReplyPort"), m_peer.localPort());
        store.setValue(QStringLiteral("AcceptFrom"), QStringLiteral("local"));
    }

    static NetWindow* openNetWindow() {
        return qobject_cast<NetWindow*>(WindowRegistry::instance().show(WindowKinds::net));
    }
    static RemoteCheckInWindow* remoteWindow() {
        return qobject_cast<RemoteCheckInWindow*>(
            WindowRegistry::instance().find(WindowKinds::remoteCheckIns));
    }
    static QString status() {
        return remoteWindow()->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    }
    void send(const QByteArray& bytes) {
        m_peer.writeDatagram(bytes, QHostAddress::LocalHost,
                             remoteWindow()->service().listeningPort());
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("quillrun-tests"));
    }
    void init() {
        QSettings().clear();
        m_fixture = std::make_unique<NetTestFixture>();
        registerRemoteWindows();
        QVERIFY(m_peer.bind(QHostAddress::LocalHost, 0));
    }
    void cleanup() {
        m_fixture.reset();
        m_peer.close();
    }

    void checkInsEnterTheRunningNetOnly() {
        useSettings(freePort());
        m_fixture->createNet();
        NetWindow* net = openNetWindow();
        QVERIFY(remoteWindow() != nullptr);
        QVERIFY(remoteWindow()->service().isListening());

        send("acsN2TEST,shelter 4");
        QTRY_VERIFY(status().contains(QStringLiteral("has not been started")));
        QCOMPARE(net->logModel()->rowCount(), 0);

        net->startNet();
        send("acsn2test,shelter 4");
        QTRY_COMPARE(net->logModel()->rowCount(), 1);
        QCOMPARE(net->logModel()->callsignAt(0), QStringLiteral("N2TEST"));
        QVERIFY(status().contains(QStringLiteral("n2test checked in remotely.")));
    }

    void withoutANetWindowCheckInsAreIgnored() {
        useSettings(freePort());
        m_fixture->createNet();
        openNetWindow()->close();
        QTRY_VERIFY(WindowRegistry::instance().find(WindowKinds::net) == nullptr);
        send("acsN2TEST,");
        QTRY_VERIFY(status().contains(QStringLiteral("No net is open")));
    }

    void queriesReadTheMasterDatabaseAndShowTheRecord() {
        {
            const Result<Database> master = Database::openFile(MasterTable::databasePath());
            QVERIFY(master.ok());
            QSqlQuery insert(master.value().connection());
            QVERIFY(
                insert.exec(QStringLiteral("INSERT INTO Callmast (callsign, fname, location, base) "
                                           "VALUES ('W1AW', 'Hiram', 'Newington', 'yes')")));
        }
        QList<QByteArray> replies;
        connect(&m_peer, &QUdpSocket::readyRead, this, [&] {
            while (m_peer.hasPendingDatagrams()) {
                replies << m_peer.receiveDatagram().data();
            }
        });
        useSettings(freePort());
        m_fixture->createNet();
        openNetWindow();
        send("cssw1aw");
        QTRY_COMPARE(replies.size(), 22);
        QCOMPARE(replies.first(), QByteArray("fname=Hiram"));
        QCOMPARE(replies[1], QByteArray("location=Newington"));
        QCOMPARE(replies.last(), QByteArray("base=yes"));
        QCOMPARE(remoteWindow()->findChild<QLineEdit*>(QStringLiteral("callsign"))->text(),
                 QStringLiteral("W1AW"));
        QCOMPARE(remoteWindow()->findChild<QLineEdit*>(QStringLiteral("fname"))->text(),
                 QStringLiteral("Hiram"));
        m_peer.disconnect(this);
    }

    void aTakenPortLeavesTheNetWindowOpen() {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::Any, 0));
        useSettings(holder.localPort());
        m_fixture->createNet();
        QVERIFY(openNetWindow() != nullptr);
        QVERIFY(remoteWindow() != nullptr);
        QVERIFY(status().startsWith(
            QStringLiteral("UDP port %1 is taken by another program").arg(holder.localPort())));
    }

    void theShelterFollowsTheOpenNet() {
        useSettings(freePort());
        const QString first = m_fixture->createNet(QStringLiteral("First"));
        {
            const Result<Database> log =
                Database::openFile(QDir(first).filePath(QStringLiteral("net.mdb")));
            QVERIFY(log.ok());
            QSqlQuery insert(log.value().connection());
            QVERIFY(
                insert.exec(QStringLiteral("INSERT INTO shelters (Tactical, city, emergencypower) "
                                           "VALUES ('Shelter 4', 'Millhaven', 1)")));
        }
        NetWindow* net = openNetWindow();
        auto* tactical = remoteWindow()->findChild<QLineEdit*>(QStringLiteral("shelter_tactical"));
        QCOMPARE(tactical->text(), QStringLiteral("Shelter 4"));
        QVERIFY(remoteWindow()
                    ->findChild<QCheckBox*>(QStringLiteral("shelter_emergencypower"))
                    ->isChecked());

        net->close();
        QTRY_VERIFY(WindowRegistry::instance().find(WindowKinds::net) == nullptr);
        m_fixture->createNet(QStringLiteral("Second"));
        openNetWindow();
        QCOMPARE(tactical->text(), QString());
    }
};

QTEST_MAIN(RemoteWindowTest)
#include "test_remote_window.moc"
