#pragma once

#include "net/CheckInRecord.h"
#include "net/InNetTrafficRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// A radiogram of the traffic database (Traffic.mdb), texts as stored.
struct RadiogramRecord {
    QString messageNumber; // originmessagenumber
    QString precedence;
    QString sendingStation;
    QString toName;
    QString toCity;
    QString receivedDate; // the system's short date, local
    QString receivedTime; // the system's time text, local
    int sent = 0;
    QString sentDate; // the system's short date, local
    QString sentTime; // "HH:MM:SS", UTC
    QString sentTo;
};

// A net control record of ncs.net, from record 2 on.
struct NetControlEntry {
    QString callsign; // 12 characters, blank-padded
    QString time;     // 30 characters, blank-padded
};

// Everything the reports read from one net, gathered once.
struct NetReportData {
    QString netName;
    QList<QString> startLines; // every record of start.net, 30 characters each
    QList<NetControlEntry> netControls;
    QString netComment; // net.cmt, trailing blanks removed
    QString frequency;
    bool useUtc = false;
    QString timeZoneLabel;         // " (UTC)" or " (LOCAL)"
    QString currentNetControl;     // CurrentNcs call sign
    QList<CheckInRecord> checkIns; // every record of the log view, in its order
    QList<InNetTrafficRecord> traffic;
    // Every radiogram of the traffic database; the reports pick those of the net's time.
    QList<RadiogramRecord> radiograms;
    QString radiogramProblem; // why the traffic database could not be read; empty when read
    QString preparedBy;       // the operator of the preferences: call sign and name
    QDateTime preparedAt;     // UTC, when the data was read

    // The first and latest record of start.net; 30 blanks when the net was never started.
    QString firstStartLine() const;
    QString latestStartLine() const;
};
