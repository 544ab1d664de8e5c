#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
constexpr int connectTimeoutMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
}

QString SingleInstance::keyFor(const QString& identity) {
    const QByteArray hash =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("voxlet-recorder-status-") + QString::fromLatin1(hash);
}

bool SingleInstance::claim() {
    if (askRunningCopyToActivate())
        return false;
    // Nobody answered: a name left behind by a copy that crashed is stale and can go.
    QLocalServer::removeServer(m_key);
    if (m_server.listen(m_key))
        return true;
    // Another copy started in the same instant and won the name.
    return !askRunningCopyToActivate();
}

bool SingleInstance::askRunningCopyToActivate() {
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(activateRequest);
    socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::readRequest() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto answer = [this, socket] {
            if (socket->canReadLine() && socket->readLine() == activateRequest)
                emit activationRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, answer);
        answer();
    }
}
