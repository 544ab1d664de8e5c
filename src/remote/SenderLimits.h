#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>

// Keeps one machine on the network from filling the log: the same call sign from the same
// sender within the duplicate window is let through once, and each sender may check in at
// most a number of stations a minute (with a burst of that many at once). Times are in
// milliseconds of a steady clock, given by the caller. UI thread only.
class SenderLimits {
public:
    enum class Verdict { Admitted, Duplicate, OverRate };

    // A window or rate of 0 turns that limit off.
    SenderLimits(int duplicateWindowSeconds, int checkInsPerMinute);

    Verdict admit(const QHostAddress& sender, const QString& callsign, qint64 nowMs);
    // A check-in admitted but not logged (refused, failed) may come again at once.
    void forget(const QHostAddress& sender, const QString& callsign);

private:
    struct Allowance {
        double checkIns = 0; // what the sender may send now
        qint64 filledAtMs = 0;
    };

    static QString keyOf(const QHostAddress& sender, const QString& callsign);
    bool takeAllowance(const QHostAddress& sender, qint64 nowMs);
    void dropStale(qint64 nowMs);

    qint64 m_duplicateWindowMs;
    int m_checkInsPerMinute;
    QHash<QString, qint64> m_lastAdmittedMs; // by sender and call sign
    QHash<QString, Allowance> m_allowances;  // by sender
    qint64 m_nextCleanupMs = 0;
};
