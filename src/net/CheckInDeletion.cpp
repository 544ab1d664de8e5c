#include "CheckInDeletion.h"

#include "LineEnds.h"
#include "shell/Clock.h"
#include "shell/WholeFile.h"
#include "shell/Windows1252.h"

#include <QFile>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
Failure readFailure(const QSqlQuery& query) {
    return Failure(QObject::tr("The net log cannot be read: %1").arg(query.lastError().text()));
}

// One line per deletion whatever the fields hold: quotes are doubled and line breaks become
// blanks, so a comment can't forge a line of its own.
QString quoted(const QVariant& value) {
    QString text = value.toString();
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
} // namespace

QString CheckInDeletion::CheckIn::value(const QString& field) const {
    const qsizetype at = fields.indexOf(field);
    return at < 0 ? QString() : values.at(at).toString().trimmed();
}

QString CheckInDeletion::CheckIn::description() const {
    QStringList details;
    for (const char* field : {"name", "logtime"}) {
        const QString text = value(QString::fromLatin1(field));
        if (!text.isEmpty()) {
            details << text;
        }
    }
    details << QObject::tr("check-in %1").arg(recno);
    const QString callsign = value(QStringLiteral("callsign"));
    return QStringLiteral("%1 (%2)").arg(
        callsign.isEmpty() ? QObject::tr("a check-in without call sign") : callsign,
        details.join(QStringLiteral(", ")));
}

CheckInDeletion::CheckInDeletion(Database netLog, const QString& netFolder, const Clock& clock)
    : m_netLog(std::move(netLog)), m_files(netFolder), m_logPath(m_files.filePath(logFileName())),
      m_clock(clock) {
}

Result<CheckInDeletion::CheckIn> CheckInDeletion::checkInAtRow(int row) const {
    QSqlQuery query(m_netLog.connection());
    query.prepare(QStringLiteral("SELECT \"recno\" FROM \"qry:net\" LIMIT 1 OFFSET ?"));
    query.addBindValue(row);
    if (!query.exec()) {
        return readFailure(query);
    }
    if (row < 0 || !query.next()) {
        return Failure(QObject::tr("The net log has no check-in at row %1.").arg(row + 1));
    }
    return checkInWithKey(query.value(0).toLongLong());
}

Result<CheckInDeletion::CheckIn> CheckInDeletion::checkInWithKey(qint64 recno) const {
    QSqlQuery query(m_netLog.connection());
    query.prepare(QStringLiteral("SELECT * FROM \"net\" WHERE \"recno\" = ?"));
    query.addBindValue(recno);
    if (!query.exec()) {
        return readFailure(query);
    }
    if (!query.next()) {
        return Failure(QObject::tr("Check-in %1 is no longer in the net log.").arg(recno));
    }
    CheckIn checkIn;
    checkIn.recno = recno;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        checkIn.fields << record.fieldName(i);
        checkIn.values << record.value(i);
    }
    return checkIn;
}

Result<> CheckInDeletion::remove(qint64 recno, const QString& callsign) {
    if (m_files.readLocked()) {
        return Failure(QObject::tr("The net is locked: check-ins can't be deleted. Unlock it from "
                                   "the Current Net menu first."));
    }
    const Result<CheckIn> found = checkInWithKey(recno);
    if (!found.ok()) {
        return *found.failure();
    }
    const CheckIn& checkIn = found.value();
    if (checkIn.value(QStringLiteral("callsign"))
            .compare(callsign.trimmed(), Qt::CaseInsensitive) != 0) {
        return Failure(QObject::tr("Check-in %1 has changed since it was chosen; nothing was "
                                   "deleted.")
                           .arg(recno));
    }
    QStringList fields;
    for (qsizetype i = 0; i < checkIn.fields.size(); ++i) {
        fields << checkIn.fields.at(i) + QLatin1Char('=') + quoted(checkIn.values.at(i));
    }
    const QString stamp =
        m_clock.utcNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");

    // The record goes in a transaction that commits only once its line is on disk.
    if (Result<> begun = m_netLog.beginTransaction(); !begun.ok()) {
        return begun;
    }
    const Result<int> deleted =
        m_netLog.execute(QStringLiteral("DELETE FROM \"net\" WHERE \"recno\" = ?"), {recno});
    if (!deleted.ok() || deleted.value() != 1) {
        (void)m_netLog.rollbackTransaction();
        return Failure(QObject::tr("Check-in %1 could not be deleted: %2")
                           .arg(recno)
                           .arg(deleted.ok() ? QObject::tr("it is no longer in the net log.")
                                             : deleted.errorMessage()));
    }
    if (Result<> logged = appendToLog(stamp + QStringLiteral("  deleted ") + fields.join(' '));
        !logged.ok()) {
        (void)m_netLog.rollbackTransaction();
        return Failure(QObject::tr("The check-in of %1 was not deleted: %2")
                           .arg(checkIn.description(), logged.errorMessage()));
    }
    if (Result<> committed = m_netLog.commitTransaction(); !committed.ok()) {
        (void)m_netLog.rollbackTransaction();
        // The line above now names a record that is still there; say so beneath it.
        (void)appendToLog(stamp + QStringLiteral("  not deleted recno=%1 (%2)")
                                      .arg(recno)
                                      .arg(quoted(committed.errorMessage())));
        return Failure(QObject::tr("The check-in of %1 was not deleted: %2")
                           .arg(checkIn.description(), committed.errorMessage()));
    }
    return {};
}

Result<> CheckInDeletion::appendToLog(const QString& line) const {
    const auto failure = [this](const QString& cause) {
        return Failure(QObject::tr("%1 cannot be written: %2").arg(m_logPath, cause));
    };
    // The file is written anew beside the old one and takes its place once on disk, so a failed
    // write leaves the lines before it as they were and no half line behind.
    QByteArray bytes;
    if (QFile existing(m_logPath); existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            return failure(existing.errorString());
        }
        bytes = existing.readAll();
    }
    bytes += Windows1252::encode(LineEnds::toCrLf(line + QLatin1Char('\n')));
    return WholeFile::write(m_logPath, bytes);
}
