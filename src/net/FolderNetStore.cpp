#include "FolderNetStore.h"

#include "FolderNetQueries.h"
#include "LineEnds.h"
#include "NetLogModel.h"
#include "StationCommentFile.h"
#include "TrafficHeldModel.h"
#include "shell/SchemaSteps.h"
#include "shell/WholeFile.h"
#include "shell/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace {
const SchemaSteps& netLogSchemaSteps() {
    // The already-checked-in hint looks a call sign up in the log at every keystroke.
    static const SchemaSteps steps{
        {QStringLiteral("CREATE INDEX IF NOT EXISTS \"net_callsign\" ON \"net\" "
                        "(\"callsign\" COLLATE NOCASE)")},
    };
    return steps;
}
} // namespace

FolderNetStore::FolderNetStore(const QString& netFolder) : m_files(netFolder) {
}

Result<std::unique_ptr<FolderNetStore>> FolderNetStore::open(const QString& netFolder) {
    std::unique_ptr<FolderNetStore> store(new FolderNetStore(netFolder));
    const QString logPath = store->m_files.filePath(QStringLiteral("net.mdb"));
    Result<Database> log = Database::openFile(logPath);
    if (!log.ok()) {
        return Failure(QObject::tr("The net cannot be opened: %1").arg(log.errorMessage()));
    }
    for (const QString& name : {QStringLiteral("net"), QStringLiteral("qry:net")}) {
        if (log.value().kindOf(name) == Database::ObjectKind::None) {
            return Failure(QObject::tr("%1 is not a net log: it has no \"%2\".")
                               .arg(QDir::toNativeSeparators(logPath), name));
        }
    }
    store->m_log = std::move(log).value();
    if (Result<> upgraded = applySchemaSteps(store->m_log, netLogSchemaSteps()); !upgraded.ok()) {
        store->m_openingProblems
            << QObject::tr("The net log %1 could not be brought up to date (%2); it works as "
                           "before, with slower look-ups of earlier check-ins.")
                   .arg(QDir::toNativeSeparators(logPath), upgraded.errorMessage());
    }
    const QString trafficPath = store->m_files.filePath(QStringLiteral("nettrfc.mdb"));
    Result<Database> traffic = Database::openFile(trafficPath);
    if (traffic.ok() &&
        traffic.value().kindOf(QStringLiteral("query1")) != Database::ObjectKind::None) {
        store->m_inNetTraffic = std::move(traffic).value();
    } else {
        store->m_openingProblems
            << QObject::tr("The in-net traffic list %1 is missing or damaged, so announced "
                           "traffic cannot be stored in this net (%2).")
                   .arg(QDir::toNativeSeparators(trafficPath),
                        traffic.ok() ? QObject::tr("it has no \"query1\"")
                                     : traffic.errorMessage());
    }
    return store;
}

QString FolderNetStore::location() const {
    return QDir::toNativeSeparators(folder());
}

Result<> FolderNetStore::announced(Result<> written, Part part) {
    if (written.ok()) {
        emit changed(part);
    }
    return written;
}

Result<qint64> FolderNetStore::addCheckIn(const CheckInForm& form, const QString& logTime) {
    const Result<qint64> recno = insertCheckIn(form, logTime);
    if (recno.ok()) {
        emit changed(Part::Log);
    }
    return recno;
}

Result<> FolderNetStore::addCheckIns(const QList<CheckInForm>& forms, const QString& logTime) {
    if (Result<> begun = m_log.beginTransaction(); !begun.ok()) {
        return begun;
    }
    for (const CheckInForm& form : forms) {
        if (const Result<qint64> recno = insertCheckIn(form, logTime); !recno.ok()) {
            (void)m_log.rollbackTransaction(); // undoes the batch; the insert's failure is shown
            return *recno.failure();
        }
    }
    if (Result<> committed = m_log.commitTransaction(); !committed.ok()) {
        (void)m_log.rollbackTransaction(); // the commit's failure is shown
        QStringList callsigns;
        for (const CheckInForm& form : forms) {
            callsigns << form.callsign;
        }
        return Failure(QObject::tr("The check-ins of %1 could not be logged in %2: %3")
                           .arg(callsigns.join(QStringLiteral(", ")),
                                QDir::toNativeSeparators(m_log.path()), committed.errorMessage()));
    }
    return announced({}, Part::Log);
}

Result<qint64> FolderNetStore::insertCheckIn(const CheckInForm& form, const QString& logTime) {
    if (!m_log.isOpen()) {
        return Failure(QObject::tr("The net log is not open."));
    }
    return FolderNetQueries::insertCheckIn(m_log, form, logTime);
}

Result<QList<CheckInRecord>> FolderNetStore::checkIns() const {
    return FolderNetQueries::checkIns(m_log);
}

Result<QStringList> FolderNetStore::checkInCallsigns() const {
    return FolderNetQueries::checkInCallsigns(m_log);
}

Result<std::optional<PreviousCheckIns>>
FolderNetStore::previousCheckIns(const QString& callsign) const {
    return FolderNetQueries::previousCheckIns(m_log, callsign);
}

Result<NetCounts> FolderNetStore::counts() const {
    return FolderNetQueries::counts(m_log, m_inNetTraffic);
}

Result<StoredCheckIn> FolderNetStore::checkInAtRow(int row) const {
    const Result<qint64> recno = FolderNetQueries::recnoAtRow(m_log, row);
    if (!recno.ok()) {
        return *recno.failure();
    }
    return checkInWithKey(recno.value());
}

Result<StoredCheckIn> FolderNetStore::checkInWithKey(qint64 recno) const {
    return FolderNetQueries::checkInWithKey(m_log, recno);
}

Result<> FolderNetStore::appendDeletionLine(const QString& line) const {
    const QString path = m_files.filePath(QStringLiteral("deleted.log"));
    // The file is written anew beside the old one and takes its place once on disk, so a failed
    // write leaves the lines before it as they were and no half line behind.
    QByteArray bytes;
    if (QFile existing(path); existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            return Failure(
                QObject::tr("%1 cannot be written: %2").arg(path, existing.errorString()));
        }
        bytes = existing.readAll();
    }
    bytes += Windows1252::encode(LineEnds::toCrLf(line + QLatin1Char('\n')));
    return WholeFile::write(path, bytes);
}

Result<> FolderNetStore::removeCheckIn(const StoredCheckIn& checkIn, const QString& deletionLine,
                                       const std::function<QString(const QString&)>& undoneLine) {
    // The record goes in a transaction that commits only once its line is on disk.
    if (Result<> begun = m_log.beginTransaction(); !begun.ok()) {
        return begun;
    }
    const Result<int> deleted =
        m_log.execute(QStringLiteral("DELETE FROM \"net\" WHERE \"recno\" = ?"), {checkIn.recno});
    if (!deleted.ok() || deleted.value() != 1) {
        (void)m_log.rollbackTransaction(); // nothing was deleted; the failure is shown
        return Failure(QObject::tr("Check-in %1 could not be deleted: %2")
                           .arg(checkIn.recno)
                           .arg(deleted.ok() ? QObject::tr("it is no longer in the net log.")
                                             : deleted.errorMessage()));
    }
    if (Result<> logged = appendDeletionLine(deletionLine); !logged.ok()) {
        (void)m_log.rollbackTransaction(); // the record stays with no line; the failure is shown
        return Failure(QObject::tr("The check-in of %1 was not deleted: %2")
                           .arg(checkIn.description(), logged.errorMessage()));
    }
    if (Result<> committed = m_log.commitTransaction(); !committed.ok()) {
        (void)m_log.rollbackTransaction(); // the record stays; the failure is shown
        // The line above now names a record that is still there; say so beneath it (the
        // operator is told of the failure either way).
        (void)appendDeletionLine(undoneLine(committed.errorMessage()));
        return Failure(QObject::tr("The check-in of %1 was not deleted: %2")
                           .arg(checkIn.description(), committed.errorMessage()));
    }
    return announced({}, Part::Log);
}

Result<> FolderNetStore::showLog(NetLogModel& model) {
    return model.load(m_log);
}

QList<Result<>> FolderNetStore::addTraffic(const QList<AnnouncedTraffic>& traffic) {
    QList<Result<>> outcomes;
    if (!m_inNetTraffic.isOpen()) {
        for (qsizetype i = 0; i < traffic.size(); ++i) {
            outcomes.append(
                Failure(QObject::tr("the in-net traffic list is missing or cannot be opened")));
        }
        return outcomes;
    }
    // One flush for all rows of a check-in.
    const bool inOneTransaction = m_inNetTraffic.beginTransaction().ok();
    for (const AnnouncedTraffic& row : traffic) {
        outcomes.append(FolderNetQueries::insertTraffic(m_inNetTraffic, row));
    }
    if (inOneTransaction) {
        if (const Result<> committed = m_inNetTraffic.commitTransaction(); !committed.ok()) {
            (void)m_inNetTraffic.rollbackTransaction(); // every row fails with the commit
            for (Result<>& outcome : outcomes) {
                outcome = committed;
            }
        }
    }
    for (const Result<>& outcome : std::as_const(outcomes)) {
        if (outcome.ok()) {
            emit changed(Part::InNetTraffic);
            break;
        }
    }
    return outcomes;
}

namespace {
// Rows read from the in-net traffic list; none when the net has no list.
template <typename Rows, typename Read>
Result<Rows> readTrafficList(const Result<std::optional<Database>>& list, Read read) {
    if (!list) {
        return *list.failure();
    }
    if (!list.value()) {
        return Rows();
    }
    return read(*list.value());
}
} // namespace

Result<std::optional<Database>> FolderNetStore::trafficListToRead() const {
    if (m_inNetTraffic.isOpen()) {
        return std::optional<Database>(m_inNetTraffic);
    }
    // A net without the list holds no traffic; one whose list is damaged can't say what it holds.
    const QString path = m_files.filePath(QStringLiteral("nettrfc.mdb"));
    if (!QFileInfo::exists(path)) {
        return std::optional<Database>();
    }
    Result<Database> opened = Database::openFile(path);
    if (!opened.ok()) {
        return *opened.failure();
    }
    return std::optional<Database>(std::move(opened).value());
}

Result<QList<InNetTrafficRecord>> FolderNetStore::inNetTraffic() const {
    return readTrafficList<QList<InNetTrafficRecord>>(
        trafficListToRead(),
        [](const Database& list) { return FolderNetQueries::inNetTraffic(list); });
}

Result<QList<QVariantMap>> FolderNetStore::logRows(const QStringList& fields) const {
    return FolderNetQueries::rows(m_log, QStringLiteral("qry:net"), fields);
}

Result<QList<QVariantMap>> FolderNetStore::inNetTrafficRows(const QStringList& fields) const {
    return readTrafficList<QList<QVariantMap>>(trafficListToRead(), [&fields](const Database& list) {
        return FolderNetQueries::rows(list, QStringLiteral("query1"), fields);
    });
}

Result<> FolderNetStore::copyInLogRows(const QList<QVariantMap>& rows,
                                       const std::function<Result<>()>& afterEachRow) {
    return FolderNetQueries::copyInRows(m_log, QStringLiteral("net"), rows, afterEachRow);
}

Result<> FolderNetStore::copyInTrafficRows(const QList<QVariantMap>& rows,
                                           const std::function<Result<>()>& afterEachRow) {
    if (!m_inNetTraffic.isOpen()) {
        return Failure(QObject::tr("The in-net traffic list %1 cannot be written.")
                           .arg(inNetTrafficLocation()));
    }
    return FolderNetQueries::copyInRows(m_inNetTraffic, QStringLiteral("nettraffic"), rows,
                                        afterEachRow);
}

QString FolderNetStore::inNetTrafficLocation() const {
    return QDir::toNativeSeparators(m_files.filePath(QStringLiteral("nettrfc.mdb")));
}

void FolderNetStore::showInNetTraffic(TrafficHeldModel& model) {
    model.setDatabase(m_inNetTraffic);
}

Result<> FolderNetStore::appendStartEndLine(const QString& line) {
    return announced(m_files.appendStartEndLine(line), Part::StartEnd);
}

Result<> FolderNetStore::writeFirstStartLine(const QString& line) {
    return announced(m_files.writeStartLine(line), Part::StartEnd);
}

Result<> FolderNetStore::writeFirstNetControl(const NetControlRecord& record) {
    return announced(m_files.writeFirstNetControl(record), Part::NetControl);
}

Result<> FolderNetStore::appendNetControl(const NetControlRecord& record) {
    return announced(m_files.appendNetControl(record), Part::NetControl);
}

std::optional<bool> FolderNetStore::usesUtc() const {
    const std::optional<QString> setting = m_files.readTimeSetting();
    if (!setting) {
        return std::nullopt;
    }
    return *setting == QLatin1String("1");
}

Result<> FolderNetStore::setUsesUtc(bool useUtc) {
    return announced(m_files.writeTimeSetting(useUtc ? QStringLiteral("1") : QStringLiteral("0")),
                     Part::Options);
}

Result<> FolderNetStore::setFrequency(const QString& frequency) {
    return announced(m_files.writeFrequency(frequency), Part::Options);
}

std::optional<QString> FolderNetStore::netComment() const {
    if (!QFileInfo::exists(m_files.filePath(QStringLiteral("net.cmt")))) {
        return std::nullopt;
    }
    return m_files.readNetComment();
}

Result<> FolderNetStore::setNetComment(const QString& comment) {
    return announced(m_files.writeNetComment(comment), Part::NetComment);
}

std::optional<QString> FolderNetStore::stationComment(const QString& callsign) const {
    const StationCommentFile file(folder(), callsign);
    if (!QFileInfo::exists(file.path())) {
        return std::nullopt;
    }
    return file.read();
}

QString FolderNetStore::stationCommentToEdit(const QString& callsign) {
    return StationCommentFile(folder(), callsign).read();
}

Result<> FolderNetStore::setStationComment(const QString& callsign, const QString& text) {
    return announced(StationCommentFile(folder(), callsign).write(text), Part::StationComment);
}

Result<> FolderNetStore::setLocked(bool locked) {
    return announced(m_files.writeLocked(locked), Part::Lock);
}

Result<std::optional<QVariantMap>> FolderNetStore::shelter() const {
    return FolderNetQueries::firstShelter(m_log);
}
