#include "ServerNet.h"

#include "NetServerConnection.h"
#include "NetServerPassword.h"
#include "ServerNetStore.h"
#include "SharedNetCopy.h"
#include "SharedNetLog.h"
#include "net/FolderNetQueries.h"
#include "net/NetFolderCreator.h"
#include "net/NetLogModel.h"
#include "net/TrafficHeldModel.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSettings>

namespace {
const QString netIdKey = QStringLiteral("net/id");
const QString netNameKey = QStringLiteral("net/name");

struct CopiedTable {
    QString table;
    QString key;
    const QStringList& fields;
};

CopiedTable checkInTable() {
    return {QStringLiteral("net"), QStringLiteral("recno"), SharedNetRow::checkInFields()};
}

CopiedTable trafficTable() {
    return {QStringLiteral("nettraffic"), QStringLiteral("ID"), SharedNetRow::trafficFields()};
}

Result<> storeRow(Database& database, const CopiedTable& table, const SharedNetRow& row) {
    QStringList columns{Database::quotedName(table.key)};
    QVariantList values{row.key};
    for (const QString& field : table.fields) {
        columns << Database::quotedName(field);
        values << row.fields.value(field);
    }
    Result<int> copied = database.execute(
        QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
            .arg(Database::quotedName(table.table), columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        values);
    if (!copied) {
        return *copied.failure();
    }
    return {};
}

Result<> dropRow(Database& database, const CopiedTable& table, qint64 key) {
    Result<int> dropped = database.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
            .arg(Database::quotedName(table.table), Database::quotedName(table.key)),
        {key});
    if (!dropped) {
        return *dropped.failure();
    }
    return {};
}

Result<Database> openCopy(const QString& path) {
    Result<Database> opened = Database::openFile(path);
    if (!opened) {
        return opened;
    }
    Database database = std::move(opened).value();
    // The server keeps the net; a copy lost in a crash is made again on opening.
    if (Result<int> unsynced = database.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        !unsynced) {
        qCWarning(sharedNetLog) << "the local copy stays synchronous:" << unsynced.errorMessage();
    }
    return database;
}
} // namespace

bool ServerNet::isSharedNetFolder(const QString& folder) {
    return QFile::exists(QDir(folder).filePath(markerFileName()));
}

Result<QString> ServerNet::prepareFolder(const NetServerSettings& settings, qint64 netId,
                                         const QString& netName, const QString& parentFolder,
                                         const QString& dataFolder) {
    QString name = netName.trimmed();
    if (!NetFolderCreator::checkName(name)) {
        name = QStringLiteral("shared net %1").arg(netId);
    }
    const QDir parent(parentFolder);
    QString folder = parent.filePath(name);
    if (QFileInfo::exists(folder)) {
        const QSettings marker(QDir(folder).filePath(markerFileName()), QSettings::IniFormat);
        if (isSharedNetFolder(folder) && NetServerSettings::load(marker.fileName()) == settings &&
            marker.value(netIdKey).toLongLong() == netId) {
            return QDir(folder).absolutePath() + QLatin1Char('/');
        }
        name = QStringLiteral("%1 (%2)").arg(name).arg(netId);
        folder = parent.filePath(name);
        if (isSharedNetFolder(folder)) {
            return QDir(folder).absolutePath() + QLatin1Char('/');
        }
    }
    if (!QDir().mkpath(parentFolder)) {
        return Failure(QStringLiteral("The folder %1 cannot be made for the shared net.")
                           .arg(QDir::toNativeSeparators(parentFolder)));
    }
    Result<QString> made = NetFolderCreator::create(parentFolder, name, dataFolder);
    if (!made) {
        return made;
    }
    const QString markerPath = QDir(made.value()).filePath(markerFileName());
    Result<> saved = settings.save(markerPath);
    if (saved) {
        QSettings marker(markerPath, QSettings::IniFormat);
        marker.setValue(netIdKey, netId);
        marker.setValue(netNameKey, netName);
        marker.sync();
        if (marker.status() != QSettings::NoError) {
            saved = Failure(
                QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(markerPath)));
        }
    }
    if (!saved) {
        QDir(made.value()).removeRecursively();
        return *saved.failure();
    }
    return made;
}

void ServerNet::registerOpener() {
    NetStore::registerOpener(
        [](const QString& folder) -> std::optional<Result<std::shared_ptr<NetStore>>> {
            if (!isSharedNetFolder(folder)) {
                return std::nullopt;
            }
            Result<std::unique_ptr<ServerNet>> opened =
                openFolder(folder, NetPosition::ofThisMachine(SharedState::instance().OperatorCall),
                           NetServerPassword::get());
            if (!opened) {
                return Result<std::shared_ptr<NetStore>>(*opened.failure());
            }
            return Result<std::shared_ptr<NetStore>>(
                std::shared_ptr<NetStore>(std::move(opened).value()));
        });
}

Result<std::unique_ptr<ServerNet>>
ServerNet::openFolder(const QString& folder, const NetPosition& position, const QString& password) {
    const QString markerPath = QDir(folder).filePath(markerFileName());
    const NetServerSettings settings = NetServerSettings::load(markerPath);
    const qint64 netId = QSettings(markerPath, QSettings::IniFormat).value(netIdKey).toLongLong();
    if (netId <= 0) {
        return Failure(
            QStringLiteral("%1 names no shared net.").arg(QDir::toNativeSeparators(markerPath)));
    }
    auto connection = std::make_unique<NetServerConnection>(settings, password);
    if (Result<> connected = connection->open(); !connected) {
        return Failure(
            QStringLiteral("The shared net cannot be opened: %1").arg(connected.errorMessage()));
    }
    return open(std::move(connection), position, netId, folder);
}

ServerNet::ServerNet(std::unique_ptr<NetServerConnection> connection, const NetPosition& position,
                     const QString& folder)
    : m_connection(std::move(connection)),
      m_server(std::make_unique<ServerNetStore>(*m_connection, position)), m_files(folder) {
}

ServerNet::~ServerNet() = default;

Result<std::unique_ptr<ServerNet>> ServerNet::open(std::unique_ptr<NetServerConnection> connection,
                                                   const NetPosition& position, qint64 netId,
                                                   const QString& folder) {
    std::unique_ptr<ServerNet> net(new ServerNet(std::move(connection), position, folder));
    if (Result<> opened = net->m_server->open(netId); !opened) {
        return Failure(
            QStringLiteral("The shared net cannot be opened: %1").arg(opened.errorMessage()));
    }
    Result<std::unique_ptr<FolderNetStore>> copy = FolderNetStore::open(folder);
    if (!copy) {
        return *copy.failure();
    }
    net->m_copy = std::move(copy).value();
    Result<Database> log = openCopy(net->m_files.filePath(QStringLiteral("net.mdb")));
    Result<Database> traffic = openCopy(net->m_files.filePath(QStringLiteral("nettrfc.mdb")));
    if (!log || !traffic) {
        return Failure(QStringLiteral("The local copy of the shared net in %1 cannot be opened: %2")
                           .arg(QDir::toNativeSeparators(folder),
                                log ? traffic.errorMessage() : log.errorMessage()));
    }
    net->m_copyLog = std::move(log).value();
    net->m_copyTraffic = std::move(traffic).value();
    if (Result<> copied = net->copyEverything(); !copied) {
        return Failure(
            QStringLiteral("The local copy of the shared net in %1 cannot be written: %2")
                .arg(QDir::toNativeSeparators(folder), copied.errorMessage()));
    }

    ServerNet* self = net.get();
    ServerNetStore* server = net->m_server.get();
    connect(server, &ServerNetStore::checkInChanged, self,
            [self](qint64 recno) { self->copyRow(true, recno); });
    connect(server, &ServerNetStore::trafficChanged, self,
            [self](qint64 id) { self->copyRow(false, id); });
    connect(server, &ServerNetStore::netControlChanged, self,
            [self] { self->filesChanged({Part::NetControl}); });
    connect(server, &ServerNetStore::startEndChanged, self,
            [self] { self->filesChanged({Part::StartEnd}); });
    connect(server, &ServerNetStore::stationCommentChanged, self,
            [self] { self->filesChanged({Part::StationComment}); });
    connect(server, &ServerNetStore::optionsChanged, self, &ServerNet::optionsChanged);
    connect(server, &ServerNetStore::reloaded, self, [self] {
        if (Result<> copied = self->copyEverything(); !copied) {
            qCWarning(sharedNetLog)
                << "the local copy could not be renewed:" << copied.errorMessage();
        }
        for (const Part part :
             {Part::Log, Part::InNetTraffic, Part::StartEnd, Part::NetControl, Part::Options,
              Part::NetComment, Part::StationComment, Part::Lock}) {
            emit self->changed(part);
        }
    });
    connect(
        server, &ServerNetStore::editReplaced, self,
        [self](qint64 recno, const QString& field, const QVariant& value, const NetPosition& by) {
            emit self->editReplaced(
                QStringLiteral("Check-in %1: %2 was changed to \"%3\" by %4 after your edit; "
                               "theirs is kept.")
                    .arg(recno)
                    .arg(field, value.toString().trimmed(), by.description()));
        });
    connect(server, &ServerNetStore::connectionChanged, self,
            [self](bool connected, const QString& reason) {
                emit self->reachabilityChanged(connected ? QString() : reason);
            });
    return net;
}

QString ServerNet::location() const {
    return m_server->location();
}

Result<> ServerNet::checkWritable() const {
    return m_server->checkWritable();
}

Result<> ServerNet::copyEverything() {
    for (Result<> step : {copyRows(true), copyRows(false), copyFiles()}) {
        if (!step) {
            return step;
        }
    }
    const ServerNetStore::Options& options = m_server->options();
    m_useUtc = options.useUtc;
    m_frequency = options.frequency;
    m_locked = options.locked;
    m_netComment = options.netComment;
    return {};
}

Result<> ServerNet::copyRows(bool checkIns) {
    Database& database = checkIns ? m_copyLog : m_copyTraffic;
    const CopiedTable table = checkIns ? checkInTable() : trafficTable();
    if (Result<> begun = database.beginTransaction(); !begun) {
        return begun;
    }
    Result<int> emptied =
        database.execute(QStringLiteral("DELETE FROM %1").arg(Database::quotedName(table.table)));
    Result<> copied = emptied ? Result<>() : Result<>(*emptied.failure());
    for (const SharedNetRow& row : checkIns ? m_server->checkIns() : m_server->traffic()) {
        if (!copied) {
            break;
        }
        copied = storeRow(database, table, row);
    }
    if (!copied) {
        (void)database.rollbackTransaction(); // the copy stays as it was; the failure is passed on
        return copied;
    }
    return database.commitTransaction();
}

void ServerNet::copyRow(bool checkIns, qint64 key) {
    const QMap<qint64, SharedNetRow>& rows = checkIns ? m_server->checkIns() : m_server->traffic();
    Database& database = checkIns ? m_copyLog : m_copyTraffic;
    const CopiedTable table = checkIns ? checkInTable() : trafficTable();
    const auto row = rows.constFind(key);
    const Result<> copied =
        row == rows.constEnd() ? dropRow(database, table, key) : storeRow(database, table, *row);
    if (!copied) {
        qCWarning(sharedNetLog) << "a row could not be copied here:" << copied.errorMessage();
    }
    if (m_quiet == 0) {
        emit changed(checkIns ? Part::Log : Part::InNetTraffic);
    }
}

Result<> ServerNet::copyFiles() {
    // The record files are written whole from the server's net: a few short records each.
    for (const char* name : {"net.inf", "ncs.net", "start.net", "freq.inf", "net.lck", "net.cmt"}) {
        const QString path = m_files.filePath(QString::fromLatin1(name));
        if (QFile::exists(path) && !QFile::remove(path)) {
            return Failure(
                QStringLiteral("%1 cannot be replaced.").arg(QDir::toNativeSeparators(path)));
        }
    }
    return SharedNetCopy::writeFiles(*m_server, m_files.filePath(QString()));
}

void ServerNet::filesChanged(const QList<Part>& parts) {
    if (Result<> copied = copyFiles(); !copied) {
        qCWarning(sharedNetLog) << "the net's files could not be copied here:"
                                << copied.errorMessage();
    }
    if (m_quiet == 0) {
        for (const Part part : parts) {
            emit changed(part);
        }
    }
}

void ServerNet::optionsChanged() {
    const ServerNetStore::Options& options = m_server->options();
    QList<Part> parts;
    if (options.useUtc != m_useUtc || options.frequency != m_frequency) {
        parts << Part::Options;
    }
    if (options.netComment != m_netComment) {
        parts << Part::NetComment;
    }
    if (options.locked != m_locked) {
        parts << Part::Lock;
    }
    m_useUtc = options.useUtc;
    m_frequency = options.frequency;
    m_locked = options.locked;
    m_netComment = options.netComment;
    filesChanged(parts);
}

Result<> ServerNet::quietly(Part part, const std::function<Result<>()>& write) {
    ++m_quiet;
    Result<> written = write();
    --m_quiet;
    if (written) {
        emit changed(part);
    }
    return written;
}

Result<qint64> ServerNet::addCheckIn(const CheckInForm& form, const QString& logTime) {
    Result<qint64> recno =
        m_server->addCheckIn(FolderNetQueries::checkInFields(form, logTime), form.entryId);
    if (!recno) {
        return Failure(QStringLiteral("The check-in of %1 could not be logged on %2: %3")
                           .arg(form.callsign, location(), recno.errorMessage()));
    }
    return recno;
}

Result<> ServerNet::addCheckIns(const QList<CheckInForm>& forms, const QString& logTime) {
    QList<QVariantMap> rows;
    QStringList callsigns;
    for (const CheckInForm& form : forms) {
        rows << FolderNetQueries::checkInFields(form, logTime);
        callsigns << form.callsign;
    }
    return quietly(Part::Log, [&]() -> Result<> {
        if (Result<QList<qint64>> added = m_server->addCheckIns(rows); !added) {
            return Failure(
                QStringLiteral("The check-ins of %1 could not be logged on %2: %3")
                    .arg(callsigns.join(QStringLiteral(", ")), location(), added.errorMessage()));
        }
        return {};
    });
}

Result<> ServerNet::removeCheckIn(const StoredCheckIn& checkIn, const QString& deletionLine,
                                  const std::function<QString(const QString&)>&) {
    // The record and its line go in one transaction: there is never a line to take back.
    return quietly(Part::Log, [&]() -> Result<> {
        if (Result<> removed = m_server->deleteCheckIn(checkIn.recno, deletionLine); !removed) {
            return Failure(QStringLiteral("The check-in of %1 was not deleted: %2")
                               .arg(checkIn.description(), removed.errorMessage()));
        }
        return {};
    });
}

PagedGridModel::FieldWriter
ServerNet::fieldWriter(Result<> (ServerNetStore::*write)(qint64, const QString&, const QVariant&)) {
    return [net = QPointer<ServerNet>(this), write](qint64 key, const QString& field,
                                                    const QVariant& value) -> Result<> {
        if (net.isNull()) {
            return Failure(QStringLiteral("The shared net is closed."));
        }
        // The grid shows its own edit; nothing else needs telling.
        ++net->m_quiet;
        Result<> written = (net->m_server.get()->*write)(key, field, value);
        --net->m_quiet;
        return written;
    };
}

Result<> ServerNet::showLog(NetLogModel& model) {
    Result<> shown = m_copy->showLog(model);
    model.setFieldWriter(fieldWriter(&ServerNetStore::setCheckInField));
    return shown;
}

QList<Result<>> ServerNet::addTraffic(const QList<AnnouncedTraffic>& traffic) {
    QList<QVariantMap> rows;
    for (const AnnouncedTraffic& row : traffic) {
        rows << FolderNetQueries::trafficFields(row);
    }
    // One transaction on the server: every row is stored or none.
    const Result<> stored = quietly(Part::InNetTraffic, [&]() -> Result<> {
        if (Result<QList<qint64>> added = m_server->addTrafficRows(rows); !added) {
            return *added.failure();
        }
        return {};
    });
    return QList<Result<>>(traffic.size(), stored);
}

void ServerNet::showInNetTraffic(TrafficHeldModel& model) {
    m_copy->showInNetTraffic(model);
    model.setFieldWriter(fieldWriter(&ServerNetStore::setTrafficField));
}

Result<> ServerNet::appendStartEndLine(const QString& line) {
    return m_server->appendStartEndLine(line);
}

Result<> ServerNet::writeFirstStartLine(const QString& line) {
    return m_server->writeFirstStartLine(line);
}

Result<> ServerNet::writeFirstNetControl(const NetControlRecord& record) {
    return m_server->writeFirstNetControl(record);
}

Result<> ServerNet::appendNetControl(const NetControlRecord& record) {
    return m_server->appendNetControl(record);
}

Result<> ServerNet::setUsesUtc(bool useUtc) {
    return m_server->setUsesUtc(useUtc);
}

Result<> ServerNet::setFrequency(const QString& frequency) {
    return m_server->setFrequency(frequency);
}

Result<> ServerNet::setNetComment(const QString& comment) {
    return m_server->setNetComment(comment);
}

QString ServerNet::stationCommentToEdit(const QString& callsign) {
    return m_copy->stationCommentToEdit(callsign);
}

Result<> ServerNet::setStationComment(const QString& callsign, const QString& text) {
    return m_server->setStationComment(callsign, text);
}

Result<> ServerNet::setLocked(bool locked) {
    return m_server->setLocked(locked);
}
