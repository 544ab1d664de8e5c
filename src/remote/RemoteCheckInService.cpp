#include "RemoteCheckInService.h"

#include "MasterQueryReply.h"
#include "RemoteDatagram.h"

#include <QNetworkDatagram>

namespace {

// Datagrams handled before the window gets its turn again, so a flood cannot freeze it. The
// socket signals again at once for those left, so only this handler reads the socket: a read
// elsewhere would leave a later signal with nothing to read, and the socket would stop signalling.
constexpr int datagramsPerTurn = 256;

} // namespace

RemoteCheckInService::RemoteCheckInService(RemoteSettings settings, MasterLookup lookup,
                                           QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_lookup(std::move(lookup)) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &RemoteCheckInService::readPendingDatagrams);
}

Result<> RemoteCheckInService::start() {
    Result<SenderFilter> filter = SenderFilter::fromSetting(m_settings.acceptFrom);
    if (!filter.ok()) {
        return Failure(QStringLiteral("Remote check-ins are off: the accepted senders %1")
                           .arg(filter.errorMessage()));
    }
    m_senderFilter = std::move(filter).value();
    if (!m_socket.bind(QHostAddress::Any, m_settings.listenPort)) {
        return Failure(QStringLiteral("UDP port %1 is taken by another program (%2): remote "
                                      "check-ins are off.")
                           .arg(m_settings.listenPort)
                           .arg(m_socket.errorString()));
    }
    return {};
}

bool RemoteCheckInService::isListening() const {
    return m_socket.state() == QAbstractSocket::BoundState;
}

quint16 RemoteCheckInService::listeningPort() const {
    return m_socket.localPort();
}

void RemoteCheckInService::readPendingDatagrams() {
    const Counts before = m_counts;
    for (int handled = 0; handled < datagramsPerTurn && m_socket.hasPendingDatagrams(); ++handled) {
        if (m_socket.pendingDatagramSize() > RemoteDatagram::MaximumBytes) {
            m_socket.readDatagram(nullptr, 0); // discards it
            ++m_counts.dropped;
            continue;
        }
        const QNetworkDatagram datagram = m_socket.receiveDatagram(RemoteDatagram::MaximumBytes);
        handle(datagram.data(), datagram.senderAddress());
    }
    if (before.checkIns != m_counts.checkIns || before.dropped != m_counts.dropped ||
        before.queriesAnswered != m_counts.queriesAnswered ||
        before.failedReplies != m_counts.failedReplies) {
        emit countsChanged();
    }
}

void RemoteCheckInService::handle(const QByteArray& bytes, const QHostAddress& sender) {
    if (!m_senderFilter || !m_senderFilter->accepts(sender)) {
        ++m_counts.dropped;
        return;
    }
    const RemoteDatagram datagram = RemoteDatagram::parse(bytes);
    switch (datagram.kind) {
    case RemoteDatagram::Kind::CheckIn:
        ++m_counts.checkIns;
        emit checkInArrived(datagram.callsign);
        break;
    case RemoteDatagram::Kind::Query:
        answerQuery(datagram.callsign);
        break;
    case RemoteDatagram::Kind::Malformed:
        ++m_counts.dropped;
        break;
    case RemoteDatagram::Kind::Presence:
    case RemoteDatagram::Kind::Ignored:
        break;
    }
}

void RemoteCheckInService::answerQuery(const QString& callsign) {
    const Result<std::optional<QStringList>> found = m_lookup(callsign);
    if (!found.ok()) {
        ++m_counts.failedReplies;
        return;
    }
    if (!found.value().has_value()) {
        return;
    }
    const QStringList& values = *found.value();
    const QHostAddress replyHost(m_settings.replyHost);
    for (const QByteArray& reply :
         MasterQueryReply::datagrams(values, m_settings.shareContactFields)) {
        if (m_socket.writeDatagram(reply, replyHost, m_settings.replyPort) != reply.size()) {
            ++m_counts.failedReplies;
            return;
        }
    }
    ++m_counts.queriesAnswered;
    emit queryAnswered(callsign, values);
}
