#pragma once

#include <QByteArray>
#include <QString>

// One datagram of the remote check-in protocol, read and checked. The protocol itself is
// documented in RemoteCheckInService.h.
struct RemoteDatagram {
    enum class Kind {
        CheckIn,   // "acs": enter Callsign into the open net
        Query,     // "css": broadcast the master record of Callsign
        Presence,  // "rqp": accepted and ignored
        Ignored,   // any other kind of text
        Malformed, // too long, or an "acs"/"css" whose call sign cannot be one
    };

    Kind kind = Kind::Ignored;
    QString callsign;

    // Larger datagrams are dropped unread.
    static constexpr qsizetype MaximumBytes = 512;
    // The longest call sign a check-in or query may carry.
    static constexpr qsizetype MaximumCallsignLength = 15;

    static RemoteDatagram parse(const QByteArray& bytes);
};
