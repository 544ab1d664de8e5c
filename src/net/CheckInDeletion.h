#pragma once

#include "NetFolderFiles.h"
#include "shell/Database.h"
#include "shell/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class Clock;

// Takes a mistaken check-in out of a net's log. Each deletion leaves one line in the net
// folder's "deleted.log" with the time and every field of the record, so reports and auditors
// can see what was taken out; when that line can't be written the record stays. A locked net
// refuses. UI thread only.
class CheckInDeletion {
public:
    // One record of the table `net`, every field in the table's order.
    struct CheckIn {
        qint64 recno = 0;
        QStringList fields;
        QVariantList values;

        QString value(const QString& field) const;
        // "W1AW (Hiram, 19:02:11, check-in 14)", for the question before deleting.
        QString description() const;
    };

    CheckInDeletion(Database netLog, const QString& netFolder, const Clock& clock);

    // The check-in at this row of the log view "qry:net" (0 first), as the log grid shows it.
    Result<CheckIn> checkInAtRow(int row) const;

    // Deletes the check-in when it still holds the call sign given (the log was not changed
    // underneath the question), after its line is in deleted.log.
    Result<> remove(qint64 recno, const QString& callsign);

    static QString logFileName() { return QStringLiteral("deleted.log"); }

private:
    Result<CheckIn> checkInWithKey(qint64 recno) const;
    Result<> appendToLog(const QString& line) const;

    Database m_netLog;
    NetFolderFiles m_files;
    QString m_logPath;
    const Clock& m_clock;
};
