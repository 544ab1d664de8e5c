#pragma once

#include <QByteArray>
#include <QHostAddress>

// One datagram as read off the remote check-in socket, with who sent it.
struct ReceivedDatagram {
    QByteArray bytes;
    QHostAddress sender;
};
