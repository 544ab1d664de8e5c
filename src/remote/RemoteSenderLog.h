#pragma once

#include "shell/Result.h"

#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QString>

// "remote.log" in a net folder: one line for every remote check-in handed to the net, saying
// when it arrived, who sent it, the call sign and what became of it, so the net log itself
// keeps its fields. Tab-separated Windows-1252 text with CR LF line ends, appended to:
//   2026-12-13 23:05:07Z<TAB>192.168.1.7<TAB>N2TEST<TAB>logged
class RemoteSenderLog {
public:
    struct Line {
        QDateTime receivedUtc;
        QHostAddress sender;
        QString callsign;
        QString outcome; // "logged", or why not
    };

    static QString fileName() { return QStringLiteral("remote.log"); }

    // Appends the lines to the file in netFolder, creating it when missing.
    static Result<> append(const QString& netFolder, const QList<Line>& lines);
    static QString formatted(const Line& line);
};
