#include "RemoteSettings.h"

#include <QSettings>

namespace {

quint16 portOr(const QVariant& value, quint16 fallback) {
    bool isNumber = false;
    const uint port = value.toUInt(&isNumber);
    return isNumber && port > 0 && port <= 65535 ? static_cast<quint16>(port) : fallback;
}

} // namespace

RemoteSettings RemoteSettings::read(QSettings& store) {
    RemoteSettings settings;
    store.beginGroup(QStringLiteral("RemoteCheckIn"));
    settings.listenPort = portOr(store.value(QStringLiteral("ListenPort")), settings.listenPort);
    settings.replyHost = store.value(QStringLiteral("ReplyHost"), settings.replyHost).toString();
    settings.replyPort = portOr(store.value(QStringLiteral("ReplyPort")), settings.replyPort);
    settings.acceptFrom = store.value(QStringLiteral("AcceptFrom"), settings.acceptFrom).toString();
    settings.shareContactFields =
        store.value(QStringLiteral("ShareContactFields"), settings.shareContactFields).toBool();
    store.endGroup();
    return settings;
}
