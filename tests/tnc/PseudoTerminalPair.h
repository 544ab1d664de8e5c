#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

// Two pseudo-terminals joined by socat: the program opens portPath() and the test plays the
// TNC on peer(). Link names are unique per process, since the serial layer locks ports by name.
class PseudoTerminalPair {
public:
    PseudoTerminalPair() {
        static int pairs = 0;
        const QString suffix =
            QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++pairs);
        m_portPath = m_folder.filePath(QStringLiteral("tnc-") + suffix);
        m_peerPath = m_folder.filePath(QStringLiteral("peer-") + suffix);
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("pty,raw,echo=0,link=") + m_portPath,
                       QStringLiteral("pty,raw,echo=0,link=") + m_peerPath});
    }
    ~PseudoTerminalPair() {
        m_peer.close();
        m_socat.terminate();
        m_socat.waitForFinished();
    }

    // Waits for socat's links and opens the peer's end; false when that failed.
    [[nodiscard]] bool start() {
        if (!m_socat.waitForStarted()) {
            return false;
        }
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (QFileInfo::exists(m_portPath) && QFileInfo::exists(m_peerPath)) {
                m_peer.setPortName(m_peerPath);
                return m_peer.open(QIODevice::ReadWrite);
            }
            QTest::qWait(10);
        }
        return false;
    }

    QString portPath() const { return m_portPath; }
    QSerialPort& peer() { return m_peer; }

    // Everything the peer received until it holds at least the given number of bytes.
    QByteArray peerReceived(qsizetype atLeast) {
        // The event loop runs meanwhile, so the program's port keeps writing.
        for (int attempt = 0; attempt < 1000 && m_received.size() < atLeast; ++attempt) {
            QTest::qWait(10);
            m_received += m_peer.readAll();
        }
        return m_received;
    }
    // The peer's bytes after a pause long enough for stragglers to arrive.
    QByteArray peerReceivedSoFar() {
        QTest::qWait(50);
        m_received += m_peer.readAll();
        return m_received;
    }
    void sendFromPeer(const QByteArray& bytes) {
        m_peer.write(bytes);
        m_peer.waitForBytesWritten(1000);
    }

private:
    QTemporaryDir m_folder;
    QString m_portPath;
    QString m_peerPath;
    QProcess m_socat;
    QSerialPort m_peer;
    QByteArray m_received;
};
