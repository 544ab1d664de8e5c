#pragma once

#include "RemoteSettings.h"
#include "SenderFilter.h"
#include "shell/Result.h"

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QUdpSocket>
#include <functional>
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
// dropped and counted.
//
// UI thread only: the socket's events arrive there, and each datagram is handled whole before
// the next.
class RemoteCheckInService : public QObject {
    Q_OBJECT
public:
    // The fields of MasterQueryReply::fieldNames() of the record with this call sign; nullopt
    // when the master database has none.
    using MasterLookup = std::function<Result<std::optional<QStringList>>(const QString&)>;

    struct Counts {
        qint64 checkIns = 0;
        qint64 queriesAnswered = 0;
        qint64 dropped = 0; // outside senders, over-long or malformed datagrams
        qint64 failedReplies = 0;
    };

    RemoteCheckInService(RemoteSettings settings, MasterLookup lookup, QObject* parent = nullptr);

    // Binds the listening port; fails when another program holds it or the settings are wrong.
    Result<> start();
    bool isListening() const;
    quint16 listeningPort() const;
    const RemoteSettings& settings() const { return m_settings; }
    const Counts& counts() const { return m_counts; }

signals:
    void checkInArrived(const QString& callsign);
    void queryAnswered(const QString& callsign, const QStringList& values);
    void countsChanged();

private:
    void readPendingDatagrams();
    void handle(const QByteArray& bytes, const QHostAddress& sender);
    void answerQuery(const QString& callsign);

    RemoteSettings m_settings;
    MasterLookup m_lookup;
    std::optional<SenderFilter> m_senderFilter;
    QUdpSocket m_socket;
    Counts m_counts;
};
