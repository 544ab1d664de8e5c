#pragma once

#include "DatagramQueue.h"
#include "RemoteDatagramReader.h"
#include "RemoteSettings.h"
#include "SenderFilter.h"
#include "SenderLimits.h"
#include "shell/Result.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

// Remote check-in over UDP: other stations on the local network (a shelter's logging position,
// a second operator) enter check-ins into the open net and ask for master records.
//
// Protocol. Every datagram is one Windows-1252 text with no terminator; the first three bytes
// say what it is. Datagrams arrive on UDP port 1080 (any local address).
//   "acs" CALL "," anything   check in CALL (the bytes between "acs" and the first comma,
//                             blanks around it trimmed); without a comma nothing happens
//   "css" CALL                query: CALL is the rest of the datagram, upper-cased
//   "rqp" ...                 accepted and ignored
//   anything else             ignored
// A query for a call sign held in the master database is answered with 22 datagrams, one
// after the other, each "key=value" with no separator or terminator, the value being the
// record's field as text (empty field, empty value):
//   fname= location= vhf= uhf= hf= sixmeters= twotwenty= sixtymeters= aprs= packet= psk31=
//   internet= emailaddress= landline= landlinenumber= cellphone= cellphonenumber= pager=
//   pagernumber= portable= mobile= base=
// e.g. "fname=Robin" then "location=Millhaven" ... "base=". The call sign is not sent back.
// An unknown call sign gets no datagram at all. Replies are not sent to the asker but to
// 255.255.255.255 port 1070, where the asking station listens.
// Datagrams longer than 512 bytes, from senders outside the accepted networks, or carrying a
// call sign that is empty, longer than 15 characters or holds blanks or control characters are
// dropped and counted. A check-in repeated by its sender within the duplicate window, or beyond
// the sender's rate limit, is counted and not logged.
//
// Flow. A thread of its own reads the socket into a bounded queue as datagrams arrive. The UI
// thread takes them in turns of a few milliseconds each, answers queries at once and hands the
// check-ins of a turn to the open net together, which stores them in one transaction; then the
// window's other events run before the next turn. A check-in counts as logged only once its
// transaction has committed.
//
// UI thread only (but for the reader inside).
class RemoteCheckInService : public QObject {
    Q_OBJECT
public:
    // The fields of MasterQueryReply::fieldNames() of the record with this call sign; nullopt
    // when the master database has none.
    using MasterLookup = std::function<Result<std::optional<QStringList>>(const QString&)>;

    // What became of check-ins handed to the open net together.
    struct StoreOutcome {
        Result<> logged;   // failed: none of them was logged, and why (a refusal or a failure)
        QString netFolder; // of the net they were handed to; empty when none is open
        QString notice;    // they were logged, but something beside failed (the master database)
    };
    // Stores the call signs, in the order they arrived, in the open net: all or none.
    using CheckInStore = std::function<StoreOutcome(const QStringList&)>;

    struct Counts {
        qint64 checkInsLogged = 0;
        qint64 checkInsNotLogged = 0; // refused by the net, or the net log failed
        qint64 duplicates = 0;
        qint64 queriesAnswered = 0;
        qint64 failedReplies = 0;
        // Dropped, by reason.
        qint64 queueFull = 0;
        qint64 overRate = 0;
        qint64 senderRefused = 0;
        qint64 malformed = 0; // over-long, or a check-in or query that cannot carry a call sign
    };

    struct RecentCheckIn {
        QDateTime receivedUtc;
        QHostAddress sender;
        QString callsign;
        QString outcome; // "logged", or why not
    };

    // Datagrams waiting at most; more are dropped and counted.
    static constexpr qsizetype queueCapacity = 50000;
    // Check-ins stored together at most, and at least when more are waiting: between them the
    // batch is sized so that storing it takes about storeBudgetMs, going by the last batches.
    static constexpr int batchLimit = 250;
    static constexpr int batchMinimum = 50;
    static constexpr int storeBudgetMs = 60;
    // The last check-ins kept for the window.
    static constexpr int recentLimit = 10;

    RemoteCheckInService(RemoteSettings settings, MasterLookup lookup, CheckInStore store,
                         QObject* parent = nullptr);
    ~RemoteCheckInService() override;

    // Binds the listening port; fails when another program holds it or the settings are wrong.
    Result<> start();
    // Listens again under new settings.
    Result<> restart(const RemoteSettings& settings);
    bool isListening() const;
    quint16 listeningPort() const;
    const RemoteSettings& settings() const { return m_settings; }
    Counts counts() const;
    const QList<RecentCheckIn>& recentCheckIns() const { return m_recent; }
    // The outcome of the last check-ins handled, in words for the operator.
    const QString& lastEvent() const { return m_lastEvent; }

signals:
    void queryAnswered(const QString& callsign, const QStringList& values);
    // Counts, recent check-ins or the last event changed.
    void changed();

private:
    void scheduleTurn();
    void runTurn();
    void handle(const ReceivedDatagram& received, QList<RecentCheckIn>& batch);
    void answerQuery(const QString& callsign);
    void storeBatch(QList<RecentCheckIn> batch);
    void rememberRecent(const QList<RecentCheckIn>& batch);
    Result<> readSenderFilter();

    RemoteSettings m_settings;
    MasterLookup m_lookup;
    CheckInStore m_store;
    std::optional<SenderFilter> m_senderFilter;
    SenderLimits m_limits;
    DatagramQueue m_queue;
    RemoteDatagramReader m_reader;
    QElapsedTimer m_steadyClock;
    QTimer m_filterRefresh;
    bool m_turnScheduled = false;
    int m_batchSize = batchMinimum; // until a batch shows what the disk can do
    Counts m_counts;
    QList<RecentCheckIn> m_recent;
    QString m_lastEvent;
};
