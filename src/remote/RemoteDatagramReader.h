#pragma once

#include "DatagramQueue.h"
#include "shell/Result.h"

#include <QList>
#include <QObject>
#include <QThread>
#include <atomic>

class QUdpSocket;

// The remote check-in socket, read on a thread of its own: every datagram is taken off the
// socket as soon as it arrives and put in the queue, so the system's receive buffer never
// overflows while the UI thread stores a batch or draws. Replies leave through the same socket,
// so peers see them come from the listening port.
//
// Threads: open, close and the counters are called from the thread that made the reader (the
// UI thread); sendAll may be called from there too; the socket itself lives only on the
// reader's thread.
class RemoteDatagramReader : public QObject {
    Q_OBJECT
public:
    // The receive buffer asked of the system (it may grant less, within its own limit).
    static constexpr int receiveBufferBytes = 8 * 1024 * 1024;

    explicit RemoteDatagramReader(DatagramQueue& queue);
    ~RemoteDatagramReader() override;

    // Binds the port (any local address) and starts reading; a failure names the cause.
    Result<> open(quint16 port);
    void close();
    quint16 localPort() const { return m_localPort; }

    // Sends each datagram in order, stopping at the first that cannot be sent. Returns at once.
    void sendAll(const QList<QByteArray>& datagrams, const QString& host, quint16 port);

    qint64 droppedQueueFull() const { return m_queueFull; }
    qint64 droppedOversized() const { return m_oversized; }
    qint64 failedReplies() const { return m_failedReplies; }

signals:
    // The queue had been empty and holds datagrams again.
    void datagramsWaiting();

private:
    void readPending();

    DatagramQueue& m_queue;
    QThread m_thread;
    QUdpSocket* m_socket = nullptr; // made, used and deleted on m_thread
    quint16 m_localPort = 0;
    std::atomic<qint64> m_queueFull{0};
    std::atomic<qint64> m_oversized{0};
    std::atomic<qint64> m_failedReplies{0};
};
