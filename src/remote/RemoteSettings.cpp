#include "RemoteSettings.h"

#include <QSettings>

namespace {

quint16 portOr(const QVariant& value, quint16 fallback) {
    bool isNumber = false;
    const uint port = value.toUInt(&isNumber);
    return isNumber && port > 0 && port <= 65535 ? static_cast<quint16>(port) : fallback;
}

int countOr(const QVariant& value, int fallback) {
    bool isNumber = false;
    const int count = value.toInt(&isNumber);
    return isNumber && count >= 0 && count <= 1000000 ? count : fallback;
}

const QString group = QStringLiteral("RemoteCheckIn");

} // namespace

RemoteSettings RemoteSettings::read(QSettings& store) {
    RemoteSettings settings;
    store.beginGroup(group);
    settings.listenPort = portOr(store.value(QStringLiteral("ListenPort")), settings.listenPort);
    settings.replyHost = store.value(QStringLiteral("ReplyHost"), settings.replyHost).toString();
    settings.replyPort = portOr(store.value(QStringLiteral("ReplyPort")), settings.replyPort);
    settings.acceptFrom = store.value(QStringLiteral("AcceptFrom"), settings.acceptFrom).toString();
    settings.shareContactFields =
        store.value(QStringLiteral("ShareContactFields"), settings.shareContactFields).toBool();
    settings.duplicateWindowSeconds = countOr(store.value(QStringLiteral("DuplicateWindowSeconds")),
                                              settings.duplicateWindowSeconds);
    settings.rateLimitPerMinute =
        countOr(store.value(QStringLiteral("RateLimitPerMinute")), settings.rateLimitPerMinute);
    settings.addUnknownToMaster =
        store.value(QStringLiteral("AddUnknownToMaster"), settings.addUnknownToMaster).toBool();
    store.endGroup();
    return settings;
}

void RemoteSettings::write(QSettings& store) const {
    store.beginGroup(group);
    store.setValue(QStringLiteral("ListenPort"), listenPort);
    store.setValue(QStringLiteral("ReplyHost"), replyHost);
    store.setValue(QStringLiteral("ReplyPort"), replyPort);
    store.setValue(QStringLiteral("AcceptFrom"), acceptFrom);
    store.setValue(QStringLiteral("ShareContactFields"), shareContactFields);
    store.setValue(QStringLiteral("DuplicateWindowSeconds"), duplicateWindowSeconds);
    store.setValue(QStringLiteral("RateLimitPerMinute"), rateLimitPerMinute);
    store.setValue(QStringLiteral("AddUnknownToMaster"), addUnknownToMaster);
    store.endGroup();
}
