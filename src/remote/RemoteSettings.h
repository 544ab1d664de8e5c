#pragma once

#include <QString>

class QSettings;

// Where the remote check-in service listens and answers, and what it shares. Kept in the
// per-user settings store; the defaults are what peers on the net expect.
struct RemoteSettings {
    quint16 listenPort = 1080;
    QString replyHost = QStringLiteral("255.255.255.255");
    quint16 replyPort = 1070;
    // See SenderFilter::fromSetting.
    QString acceptFrom = QStringLiteral("local");
    // Query replies go to the whole network: e-mail addresses and phone numbers only if wanted.
    bool shareContactFields = true;

    static RemoteSettings read(QSettings& store);
};
