#include "SharedNetCopy.h"

#include "NetServerConnection.h"
#include "ServerNetStore.h"
#include "net/FolderNetStore.h"
#include "net/LineEnds.h"
#include "net/NetFolderCreator.h"
#include "net/NetFolderFiles.h"
#include "net/StationCommentFile.h"
#include "shell/WholeFile.h"
#include "shell/Windows1252.h"

#include <QDir>
#include <QFile>

namespace {

const QString checkInKey = QStringLiteral("recno");
const QString trafficKey = QStringLiteral("ID");

QList<QVariantMap> folderRows(const QMap<qint64, SharedNetRow>& rows, const QString& key,
                              const QStringList& fields) {
    QList<QVariantMap> folderRows;
    for (const SharedNetRow& row : rows) {
        QVariantMap folderRow{{key, row.key}};
        for (const QString& field : fields) {
            folderRow.insert(field, row.fields.value(field));
        }
        folderRows << folderRow;
    }
    return folderRows;
}

Result<QMap<qint64, SharedNetRow>> sharedRows(const Result<QList<QVariantMap>>& folderRows,
                                              const QString& key) {
    if (!folderRows) {
        return *folderRows.failure();
    }
    QMap<qint64, SharedNetRow> rows;
    for (QVariantMap folderRow : folderRows.value()) {
        SharedNetRow row;
        row.key = folderRow.take(key).toLongLong();
        row.fields = folderRow;
        rows.insert(row.key, row);
    }
    return rows;
}

// Copies the shared net's rows into the new folder's net through the folder net's store.
Result<> writeRows(const ServerNetStore& net, const QString& folder, CopyProgress& progress) {
    Result<std::unique_ptr<FolderNetStore>> opened = FolderNetStore::open(folder);
    if (!opened) {
        return *opened.failure();
    }
    FolderNetStore& store = *opened.value();
    const auto advance = [&progress] { return progress.advance(); };
    if (Result<> copied = store.copyInLogRows(
            folderRows(net.checkIns(), checkInKey, SharedNetRow::checkInFields()), advance);
        !copied) {
        return copied;
    }
    return store.copyInTrafficRows(
        folderRows(net.traffic(), trafficKey, SharedNetRow::trafficFields()), advance);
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
    CopyProgress rows(progress);
    rows.setTotal(net.checkIns().size() + net.traffic().size());
    Result<> written = writeRows(net, folder, rows);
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
    Result<std::unique_ptr<FolderNetStore>> opened = FolderNetStore::open(netFolder);
    if (!opened) {
        return *opened.failure();
    }
    const FolderNetStore& store = *opened.value();
    const Result<QMap<qint64, SharedNetRow>> checkIns = sharedRows(
        store.logRows(QStringList{checkInKey} + SharedNetRow::checkInFields()), checkInKey);
    if (!checkIns) {
        return *checkIns.failure();
    }
    // A net without an in-net traffic list is still a net; one whose list cannot be read is not
    // copied without it.
    const Result<QMap<qint64, SharedNetRow>> traffic =
        sharedRows(store.inNetTrafficRows(QStringList{trafficKey} + SharedNetRow::trafficFields()),
                   trafficKey);
    if (!traffic) {
        return *traffic.failure();
    }

    const NetFolderFiles files(netFolder);
    ServerNetStore::Options options;
    options.useUtc = files.readTimeSetting().value_or(QString()).trimmed();
    options.frequency = files.readFrequency().value_or(QString());
    options.locked = files.readLocked();
    options.netComment = files.readNetComment().value_or(QString()).trimmed();
    CopyProgress rows(progress);
    rows.setTotal(checkIns.value().size() + traffic.value().size());
    return ServerNetStore::createCopy(
        connection, position, name, options, checkIns.value(), traffic.value(), store.netControls(),
        store.startEndLines(), readStationComments(netFolder), readDeletionLines(netFolder), rows);
}
