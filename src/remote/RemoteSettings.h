#pragma once

#include <QString>

class QSettings;

// Where the remote check-in service listens and answers, whom it hears and how much it lets
// one sender log. Kept in the per-user settings store, group "RemoteCheckIn"; the defaults are
// what peers on the net expect.
struct RemoteSettings {
    quint16 listenPort = 1080;
    QString replyHost = QStringLiteral("255.255.255.255");
    quint16 replyPort = 1070;
    // See SenderFilter::fromSetting.
    QString acceptFrom = QStringLiteral("local");
    // Query replies go to the whole network: e-mail addresses and phone numbers only if wanted.
    bool shareContactFields = true;
    // The same call sign from the same sender within this many seconds is logged once; 0: off.
    int duplicateWindowSeconds = 60;
    // Check-ins one sender may make a minute (and at once); 0: no limit.
    int rateLimitPerMinute = 120;
    // Stations checking in over the network that the master database lacks are added to it.
    bool addUnknownToMaster = true;

    static RemoteSettings read(QSettings& store);
    void write(QSettings& store) const;
};
