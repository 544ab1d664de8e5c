#include "SharedNetCopy.h"

#include "NetServerConnection.h"
#include "ServerNetStore.h"
#include "net/LineEnds.h"
#include "net/NetFolderCreator.h"
#include "net/NetFolderFiles.h"
#include "net/StationCommentFile.h"
#include "shell/Database.h"
#include "shell/FixedRecordFile.h"
#include "shell/WholeFile.h"
#include "shell/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {
constexpr int netControlCallsignWidth = 12;
constexpr int netControlTimeWidth = 30;
constexpr int startLineWidth = 30;

Result<> insertRows(Database& database, const QString& table, const QString& key,
                    const QStringList& fields, const QMap<qint64, SharedNetRow>& rows,
                    CopyProgress& progress) {
    QStringList columns{Database::quotedName(key)};
    for (const QString& field : fields) {
        columns << Database::quotedName(field);
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Database::quotedName(table), columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const SharedNetRow& row : rows) {
        QVariantList values{row.key};
        for (const QString& field : fields) {
            values << row.fields.value(field);
        }
        if (Result<int> inserted = database.execute(sql, values); !inserted) {
            return *inserted.failure();
        }
        if (Result<> going = progress.advance(); !going) {
            return going;
        }
    }
    return {};
}

Result<> writeDatabase(const QString& path, const QString& table, const QString& key,
                       const QStringList& fields, const QMap<qint64, SharedNetRow>& rows,
                       CopyProgress& progress) {
    Result<Database> opened = Database::openFile(path);
    if (!opened) {
        return *opened.failure();
    }
    Database database = std::move(opened).value();
    if (Result<> begun = database.beginTransaction(); !begun) {
        return begun;
    }
    if (Result<> inserted = insertRows(database, table, key, fields, rows, progress); !inserted) {
        // Rolled back: the folder is removed by the caller anyway.
        (void)database.rollbackTransaction();
        return inserted;
    }
    return database.commitTransaction();
}

} // namespace

Result<> SharedNetCopy::writeFiles(const ServerNetStore& net, const QString& folder) {
    const NetFolderFiles files(folder);
    const ServerNetStore::Options& options = net.options();
    QList<Result<>> written;
    if (!options.useUtc.isEmpty()) {
        written << files.writeTimeSetting(options.useUtc);
    }
    const QList<NetControlRecord>& controls = net.netControls();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        written << (i == 0 ? files.writeFirstNetControl(controls.at(i))
                           : files.appendNetControl(controls.at(i)));
    }
    const QStringList& lines = net.startEndLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        written << (i == 0 ? files.writeStartLine(lines.at(i))
                           : files.appendStartEndLine(lines.at(i)));
    }
    written << files.writeFrequency(options.frequency) << files.writeLocked(options.locked);
    if (!options.netComment.isEmpty()) {
        written << files.writeNetComment(options.netComment);
    }
    for (auto comment = net.stationComments().constBegin();
         comment != net.stationComments().constEnd(); ++comment) {
        written << StationCommentFile(folder, comment.key()).write(comment.value());
    }
    for (const Result<>& result : written) {
        if (!result) {
            return result;
        }
    }
    return {};
}

namespace {
QMap<qint64, SharedNetRow> readRows(const QString& path, const QString& source, const QString& key,
                                    const QStringList& fields, QString& problem) {
    QMap<qint64, SharedNetRow> rows;
    Result<Database> opened = Database::openFile(path);
    if (!opened) {
        problem = opened.errorMessage();
        return rows;
    }
    Database database = std::move(opened).value();
    QSqlQuery query(database.connection());
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(Database::quotedName(source)))) {
        problem = QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(path));
        return rows;
    }
    while (query.next()) {
        SharedNetRow row;
        row.key = query.value(key).toLongLong();
        for (const QString& field : fields) {
            row.fields.insert(field, query.value(field));
        }
        rows.insert(row.key, row);
    }
    return rows;
}

// deleted.log as a folder net writes it: one line per deleted check-in, CR LF, Windows-1252.
Result<> writeDeletionLog(const ServerNetStore& net, const QString& folder) {
    Result<QStringList> lines = net.deletionLines();
    if (!lines) {
        return *lines.failure();
    }
    if (lines.value().isEmpty()) {
        return {};
    }
    QByteArray bytes;
    for (const QString& line : lines.value()) {
        bytes += Windows1252::encode(LineEnds::toCrLf(line + QLatin1Char('\n')));
    }
    return WholeFile::write(QDir(folder).filePath(QStringLiteral("deleted.log")), bytes);
}

QStringList readDeletionLines(const QString& folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("deleted.log")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines =
        Windows1252::decode(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QList<NetControlRecord> readNetControls(const QString& folder) {
    const FixedRecordFile file(NetFolderFiles(folder).filePath(QStringLiteral("ncs.net")));
    QList<NetControlRecord> controls;
    for (int number = 2; number <= file.recordCount(); ++number) {
        if (const std::optional<QByteArray> bytes = file.readRecord(number)) {
            controls.append(
                {FixedRecordFile::textField(*bytes, 0, netControlCallsignWidth),
                 FixedRecordFile::textField(*bytes, netControlCallsignWidth, netControlTimeWidth)});
        }
    }
    return controls;
}

QStringList readStartEndLines(const QString& folder) {
    const FixedRecordFile file(NetFolderFiles(folder).filePath(QStringLiteral("start.net")));
    QStringList lines;
    for (int number = 1; number <= file.recordCount(); ++number) {
        lines << file.readText(number, startLineWidth).value_or(QString());
    }
    return lines;
}

QMap<QString, QString> readStationComments(const QString& folder) {
    QMap<QString, QString> comments;
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.cmt")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(QLatin1String("net.cmt"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        const QString callsign = name.chopped(4).toUpper();
        comments.insert(callsign, StationCommentFile(folder, callsign).read());
    }
    return comments;
}
} // namespace

Result<QString> SharedNetCopy::toFolder(const ServerNetStore& net, const QString& parentFolder,
                                        const QString& dataFolder,
                                        const CopyProgress::Callback& progress) {
    Result<QString> made = NetFolderCreator::create(parentFolder, net.name(), dataFolder);
    if (!made) {
        return made;
    }
    const QString folder = made.value();
    const QDir netFolder(folder);
    CopyProgress rows(progress);
    rows.setTotal(net.checkIns().size() + net.traffic().size());
    Result<> written =
        writeDatabase(netFolder.filePath(QStringLiteral("net.mdb")), QStringLiteral("net"),
                      QStringLiteral("recno"), SharedNetRow::checkInFields(), net.checkIns(), rows);
    if (written) {
        written = writeDatabase(netFolder.filePath(QStringLiteral("nettrfc.mdb")),
                                QStringLiteral("nettraffic"), QStringLiteral("ID"),
                                SharedNetRow::trafficFields(), net.traffic(), rows);
    }
    if (written) {
        written = writeFiles(net, folder);
    }
    if (written) {
        written = writeDeletionLog(net, folder);
    }
    if (!written) {
        QDir(folder).removeRecursively();
        return Failure(
            QStringLiteral("The shared net \"%1\" could not be copied to %2: %3")
                .arg(net.name(), QDir::toNativeSeparators(folder), written.errorMessage()));
    }
    return folder;
}

Result<qint64> SharedNetCopy::toServer(NetServerConnection& connection, const NetPosition& position,
                                       const QString& netFolder, const QString& name,
                                       const CopyProgress::Callback& progress) {
    const QDir folder(netFolder);
    QString problem;
    const QMap<qint64, SharedNetRow> checkIns =
        readRows(folder.filePath(QStringLiteral("net.mdb")), QStringLiteral("qry:net"),
                 QStringLiteral("recno"), SharedNetRow::checkInFields(), problem);
    if (!problem.isEmpty()) {
        return Failure(problem);
    }
    // A net without an in-net traffic list is still a net; one whose list cannot be read is not
    // copied without it.
    const QString trafficPath = folder.filePath(QStringLiteral("nettrfc.mdb"));
    QMap<qint64, SharedNetRow> traffic;
    if (QFile::exists(trafficPath)) {
        traffic = readRows(trafficPath, QStringLiteral("query1"), QStringLiteral("ID"),
                           SharedNetRow::trafficFields(), problem);
        if (!problem.isEmpty()) {
            return Failure(problem);
        }
    }

    const NetFolderFiles files(netFolder);
    ServerNetStore::Options options;
    options.useUtc = files.readTimeSetting().value_or(QString()).trimmed();
    options.frequency = files.readFrequency().value_or(QString());
    options.locked = files.readLocked();
    options.netComment = files.readNetComment().value_or(QString()).trimmed();
    CopyProgress rows(progress);
    rows.setTotal(checkIns.size() + traffic.size());
    return ServerNetStore::createCopy(connection, position, name, options, checkIns, traffic,
                                      readNetControls(netFolder), readStartEndLines(netFolder),
                                      readStationComments(netFolder), readDeletionLines(netFolder),
                                      rows);
}
