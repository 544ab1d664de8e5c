#include "SenderFilter.h"

#include <QNetworkInterface>

QHostAddress SenderFilter::plainAddress(const QHostAddress& address) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4) : address;
}

Result<SenderFilter> SenderFilter::fromSetting(const QString& setting) {
    SenderFilter filter;
    const QString wanted = setting.trimmed().toLower();
    if (wanted == QLatin1String("any")) {
        filter.m_acceptsAny = true;
        return filter;
    }
    if (wanted.isEmpty() || wanted == QLatin1String("local")) {
        filter.m_subnets.append({QHostAddress::LocalHost, 8});
        filter.m_subnets.append({QHostAddress::LocalHostIPv6, 128});
        for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
            for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
                if (entry.prefixLength() >= 0) {
                    filter.m_subnets.append({entry.ip(), entry.prefixLength()});
                }
            }
        }
        return filter;
    }
    for (const QString& part : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(part.trimmed());
        if (subnet.first.isNull()) {
            return Failure(QStringLiteral("\"%1\" is not a network such as 192.168.1.0/24.")
                               .arg(part.trimmed()));
        }
        filter.m_subnets.append(subnet);
    }
    return filter;
}

bool SenderFilter::accepts(const QHostAddress& sender) const {
    const QHostAddress address = plainAddress(sender);
    if (m_acceptsAny) {
        return true;
    }
    for (const auto& subnet : m_subnets) {
        if (address.isInSubnet(subnet)) {
            return true;
        }
    }
    return false;
}
