#pragma once

#include "CopyProgress.h"
#include "NetPosition.h"
#include "SharedNetRow.h"
#include "shell/Result.h"
#include "shell/SharedState.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <optional>
#include <tuple>

class NetServerConnection;

// One shared net on the net server, as one position sees it: what a net folder holds (the
// check-in log, the in-net traffic, the net control log, the start and end lines, the net's
// options and the station comments), kept in memory in step with the server. UI thread only.
//
// Every write runs in one transaction that also notifies the other positions, so they hear of
// it only once it is committed; a write returns success only after the server confirmed the
// commit. Check-ins take their recno from the net's counter row, whose lock orders concurrent
// check-ins: recno order is commit order. A grid cell changed at two positions keeps the later
// change; the position whose change was replaced hears of it (editReplaced). While the server
// is away every write fails, and on reconnecting everything is read again.
class ServerNetStore : public QObject {
    Q_OBJECT
public:
    struct NetSummary {
        qint64 id = 0;
        QString name;
        QDateTime created;
        QString netControl; // the current net control station; empty when none
        int positionsConnected = 0;
    };
    struct Options {
        QString useUtc;      // net.inf: "1" UTC, "0" local, empty when never set
        QString frequency;   // freq.inf
        bool locked = false; // net.lck
        QString netComment;  // net.cmt
    };

    // The connection must outlive the store.
    ServerNetStore(NetServerConnection& connection, NetPosition position,
                   QObject* parent = nullptr);
    ~ServerNetStore() override;

    // The nets on the server, newest first.
    static Result<QList<NetSummary>> listNets(NetServerConnection& connection);
    // A new, empty shared net; its id. A name already used is refused.
    static Result<qint64> createNet(NetServerConnection& connection, const NetPosition& position,
                                    const QString& name);

    // A new shared net holding what a net folder holds, its numbers kept; all or nothing. Each
    // check-in and traffic row advances the progress, which may stop the copy.
    static Result<qint64> createCopy(NetServerConnection& connection, const NetPosition& position,
                                     const QString& name, const Options& options,
                                     const QMap<qint64, SharedNetRow>& checkIns,
                                     const QMap<qint64, SharedNetRow>& traffic,
                                     const QList<NetControlRecord>& netControls,
                                     const QStringList& startEndLines,
                                     const QMap<QString, QString>& stationComments,
                                     const QStringList& deletionLines, CopyProgress& progress);

    // Reads the whole net and follows its changes from then on.
    Result<> open(qint64 netId);
    qint64 netId() const { return m_netId; }
    QString name() const { return m_name; }
    // "shared net "Drill" on host:port, database …", for the operator.
    QString location() const;
    const NetPosition& position() const { return m_position; }
    bool isConnected() const;
    // Whether a write can be stored now, naming why not (the server is away).
    Result<> checkWritable() const;

    // In recno (check-in) order.
    const QMap<qint64, SharedNetRow>& checkIns() const { return m_checkIns; }
    // fields: any of SharedNetRow::checkInFields(); the others are blank or no. The recno.
    // entryId names this one check-in (a QUuid the entry row keeps until it is stored): when
    // the server stored it but its answer was lost, sending it again gives the stored recno
    // instead of a second check-in.
    Result<qint64> addCheckIn(const QVariantMap& fields, const QString& entryId = {});
    // All in one transaction: every recno, or nothing stored.
    Result<QList<qint64>> addCheckIns(const QList<QVariantMap>& rows);
    Result<> setCheckInField(qint64 recno, const QString& field, const QVariant& value);
    // Takes the check-in out together with its audit line, both or neither.
    Result<> deleteCheckIn(qint64 recno, const QString& deletionLine);
    // The audit lines of deleted check-ins, oldest first (deleted.log of a net folder).
    Result<QStringList> deletionLines() const;

    // In the order the rows were added.
    const QMap<qint64, SharedNetRow>& traffic() const { return m_traffic; }
    Result<qint64> addTraffic(const QVariantMap& fields);
    // All in one transaction: every ID, or nothing stored.
    Result<QList<qint64>> addTrafficRows(const QList<QVariantMap>& rows);
    Result<> setTrafficField(qint64 id, const QString& field, const QVariant& value);

    // ncs.net from record 2 on: the first is the net control chosen at creation.
    const QList<NetControlRecord>& netControls() const { return m_netControls; }
    std::optional<NetControlRecord> currentNetControl() const;
    Result<> appendNetControl(const NetControlRecord& record);
    // Replaces the first (record 2 of ncs.net), or makes it.
    Result<> writeFirstNetControl(const NetControlRecord& record);

    // start.net: the first line is the start.
    const QStringList& startEndLines() const { return m_startEndLines; }
    Result<> appendStartEndLine(const QString& line);
    // Replaces the first line (the net's options rewrite the start).
    Result<> writeFirstStartLine(const QString& line);

    const Options& options() const { return m_options; }
    Result<> setUsesUtc(bool useUtc); // net.inf "1" or "0"
    Result<> setFrequency(const QString& frequency);
    Result<> setLocked(bool locked);
    Result<> setNetComment(const QString& comment);

    // By call sign in capitals.
    const QMap<QString, QString>& stationComments() const { return m_stationComments; }
    std::optional<QString> stationComment(const QString& callsign) const;
    Result<> setStationComment(const QString& callsign, const QString& text);

signals:
    void checkInChanged(qint64 recno); // added, changed or deleted, here or at another position
    void trafficChanged(qint64 id);
    void netControlChanged();
    void startEndChanged();
    void optionsChanged();
    void stationCommentChanged(const QString& callsign);
    // A cell this position changed was changed again at another position, which keeps it.
    void editReplaced(qint64 recno, const QString& field, const QVariant& value,
                      const NetPosition& by);
    // Read again after the server came back.
    void reloaded();
    void connectionChanged(bool connected, const QString& reason);

private:
    enum class Table { CheckIns, Traffic };

    Result<> reload();
    Result<> announcePosition();
    Result<> loadRows(Table table, std::optional<qint64> key = std::nullopt);
    Result<> loadLists();
    Result<> loadOptions();
    Result<> loadStationComments(const QString& callsign = {});
    struct NewRow {
        QVariantMap fields;
        QString entryId;
    };
    // The row as stored: call signs in capitals, a check-in's date.
    static QVariantMap completed(Table table, const QVariantMap& fields);
    static QList<NewRow> newRows(const QList<QVariantMap>& rows);
    Result<qint64> addOne(Table table, const QVariantMap& fields, const QString& entryId);
    Result<QList<qint64>> addRows(Table table, const QList<NewRow>& rows);
    static Result<> insertRow(NetServerConnection& connection, Table table, qint64 netId,
                              qint64 key, const QVariantMap& fields, const NetPosition& position,
                              const QString& entryId = {});
    Result<std::optional<qint64>> storedEntry(const QString& entryId);
    Result<> setField(Table table, qint64 key, const QString& field, const QVariant& value);
    Result<> changeNet(const QString& sql, const QVariantList& values, const QString& kind,
                       const QString& key = {});
    Result<> notifyChange(const QString& kind, const QString& key);
    void takeNotification(const QString& payload, bool fromThisConnection);
    void rowArrived(Table table, const SharedNetRow& row);
    void rereadAfterCommit(Table table, qint64 key);

    NetServerConnection& m_connection;
    NetPosition m_position;
    qint64 m_netId = 0;
    QString m_name;
    QMap<qint64, SharedNetRow> m_checkIns;
    QMap<qint64, SharedNetRow> m_traffic;
    QList<NetControlRecord> m_netControls;
    QStringList m_startEndLines;
    Options m_options;
    QMap<QString, QString> m_stationComments;
    // Cells this position changed last, by table, key and field: the value it set.
    QMap<std::tuple<int, qint64, QString>, QVariant> m_ownEdits;
};
