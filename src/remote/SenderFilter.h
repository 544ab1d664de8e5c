#pragma once

#include "shell/Result.h"

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// Which senders the remote check-in service listens to. By default the machine itself and the
// networks it is on: check-ins come from the shelters' and operators' own local network, never
// from beyond a router.
class SenderFilter {
public:
    // "local": loopback and the subnets of this machine's interfaces (read now);
    // "any": every sender;
    // otherwise exactly the subnets given in CIDR form ("192.168.1.0/24, 127.0.0.0/8").
    static Result<SenderFilter> fromSetting(const QString& setting);

    bool accepts(const QHostAddress& sender) const;

    // A dual-stack socket reports IPv4 senders as IPv4-mapped IPv6 addresses: the IPv4 one.
    static QHostAddress plainAddress(const QHostAddress& address);

private:
    bool m_acceptsAny = false;
    QList<QPair<QHostAddress, int>> m_subnets;
};
