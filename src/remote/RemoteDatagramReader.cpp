#include "RemoteDatagramReader.h"

#include "RemoteDatagram.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>

namespace {

// Datagrams read before the thread's event loop gets a turn; the socket signals again at once
// for those left.
constexpr int datagramsPerRead = 4096;

} // namespace

RemoteDatagramReader::RemoteDatagramReader(DatagramQueue& queue) : m_queue(queue) {
    m_thread.setObjectName(QStringLiteral("remote check-in reader"));
}

RemoteDatagramReader::~RemoteDatagramReader() {
    close();
}

Result<> RemoteDatagramReader::open(quint16 port) {
    close();
    // An object of its own, living on the reader's thread, carries the socket's events there.
    auto* worker = new QObject;
    worker->moveToThread(&m_thread);
    m_thread.start();
    QString problem;
    QMetaObject::invokeMethod(
        worker,
        [this, worker, port, &problem] {
            m_socket = new QUdpSocket(worker);
            if (!m_socket->bind(QHostAddress::Any, port)) {
                problem = m_socket->errorString();
                return;
            }
            m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                      QVariant(int(receiveBufferBytes)));
            m_localPort = m_socket->localPort();
            connect(m_socket, &QUdpSocket::readyRead, worker, [this] { readPending(); });
        },
        Qt::BlockingQueuedConnection);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    if (!problem.isEmpty()) {
        close();
        return Failure(problem);
    }
    return {};
}

void RemoteDatagramReader::close() {
    if (!m_thread.isRunning()) {
        return;
    }
    // The socket goes with its worker when the thread's loop ends.
    m_thread.quit();
    m_thread.wait();
    m_socket = nullptr;
    m_localPort = 0;
}

void RemoteDatagramReader::sendAll(const QList<QByteArray>& datagrams, const QString& host,
                                   quint16 port) {
    if (m_socket == nullptr) {
        m_failedReplies += 1;
        return;
    }
    QMetaObject::invokeMethod(m_socket, [this, datagrams, host, port] {
        const QHostAddress address(host);
        for (const QByteArray& datagram : datagrams) {
            if (m_socket->writeDatagram(datagram, address, port) != datagram.size()) {
                m_failedReplies += 1;
                return;
            }
        }
    });
}

void RemoteDatagramReader::readPending() {
    bool wake = false;
    for (int read = 0; read < datagramsPerRead && m_socket->hasPendingDatagrams(); ++read) {
        if (m_socket->pendingDatagramSize() > RemoteDatagram::MaximumBytes) {
            m_socket->readDatagram(nullptr, 0); // discards it
            m_oversized += 1;
            continue;
        }
        QNetworkDatagram datagram = m_socket->receiveDatagram(RemoteDatagram::MaximumBytes);
        switch (m_queue.put({datagram.data(), datagram.senderAddress()})) {
        case DatagramQueue::Put::KeptIntoEmpty:
            wake = true;
            break;
        case DatagramQueue::Put::Kept:
            break;
        case DatagramQueue::Put::Full:
            m_queueFull += 1;
            break;
        }
    }
    if (wake) {
        emit datagramsWaiting();
    }
}
