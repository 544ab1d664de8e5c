#include "PreviousCheckIns.h"

#include <QObject>
#include <QSqlError>
#include <QSqlQuery>

Result<std::optional<PreviousCheckIns>> PreviousCheckIns::find(const Database& netLog,
                                                               const QString& callsign) {
    const QString wanted = callsign.trimmed().toUpper();
    if (wanted.isEmpty()) {
        return std::optional<PreviousCheckIns>();
    }
    // One look-up per keystroke: with max() SQLite takes logtime from the row holding the max.
    QSqlQuery query(netLog.connection());
    query.prepare(QStringLiteral("SELECT count(*), max(\"recno\"), \"logtime\" FROM \"net\" "
                                 "WHERE \"callsign\" = ? COLLATE NOCASE"));
    query.addBindValue(wanted);
    if (!query.exec() || !query.next()) {
        return Failure(QObject::tr("The net log cannot be read: %1").arg(query.lastError().text()));
    }
    PreviousCheckIns found;
    found.callsign = wanted;
    found.count = query.value(0).toInt();
    found.lastRecno = query.value(1).toLongLong();
    found.lastLogTime = query.value(2).toString().trimmed();
    if (found.count == 0) {
        return std::optional<PreviousCheckIns>();
    }
    return std::optional<PreviousCheckIns>(found);
}

QString PreviousCheckIns::hint() const {
    // Minutes are what the operator says on the air; the log keeps the seconds.
    const QString at =
        lastLogTime.isEmpty() ? QString() : QObject::tr(" at %1").arg(lastLogTime.left(5));
    if (count == 1) {
        return QObject::tr("%1 checked in%2 — check-in %3").arg(callsign, at).arg(lastRecno);
    }
    return QObject::tr("%1 checked in %2 times, last%3 — check-in %4")
        .arg(callsign)
        .arg(count)
        .arg(at)
        .arg(lastRecno);
}
