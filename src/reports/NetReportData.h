#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One check-in as the log view "qry:net" holds it; texts as stored, yes/no fields as stored.
struct CheckInRecord {
    QString callsign;
    QString name;
    QString location;
    QString state;
    QString logtime;
    int qrp = 0;
    int mobile = 0;
    int mm = 0;
    int emergency = 0;
    int priority = 0;
    int welfare = 0;
    int traffic = 0;
    int informal = 0;
    int inout = 0;
    int out = 0;
    QString comment;
    QString hadturn;
    // The station comment file's text (trailing blanks removed); nothing when there is no file.
    std::optional<QString> stationComment;
};

// One row of the in-net traffic view "query1".
struct InNetTrafficRecord {
    QString callsignFrom;
    QString count;            // traffic#, as typed
    QString precedenceNumber; // priority#
    QString goingTo;
    QString passedTo;
    int passed = 0;
};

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
    QString useUtc = QStringLiteral("0");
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
