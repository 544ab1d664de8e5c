#pragma once

#include <QString>

// One radiogram as the operator typed it: a row of trafficpassed. Texts are kept exactly as
// typed; case and trimming are applied only when the radiogram is written out.
struct Radiogram {
    qint32 messageId = 0; // given by the database when first stored; 0 before
    QString originMessageNumber;
    QString precedence;
    QString handling;
    QString sendingStation;
    QString originStation;
    QString check; // as received; empty when none was taken down
    QString originPlace;
    QString originTime;
    QString originDate;
    QString toName;
    QString toStreet;
    QString toCity;
    QString toState;
    QString toZip;
    QString toPhone;
    QString messageText;
    QString signature;
    QString receivedDate;
    QString receivedTime;
    bool sent = false;
    QString sentDate;
    QString sentTime;
    QString sentVia;
    QString sentTo;
};
