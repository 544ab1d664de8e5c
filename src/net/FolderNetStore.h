#pragma once

#include "NetFolderFiles.h"
#include "NetStore.h"
#include "shell/Database.h"

#include <memory>

// A net kept in one folder: the log in net.mdb (the table `net`, the view "qry:net"), the in-net
// traffic in nettrfc.mdb (the view "query1"), and the small record files beside them. UI thread
// only.
class FolderNetStore : public NetStore {
    Q_OBJECT
public:
    // net.mdb must open and hold its log, or nothing is opened and the failure names the file.
    // A log made by an earlier version gets the schema steps it lacks; the in-net traffic list
    // is opened when it can be.
    static Result<std::unique_ptr<FolderNetStore>> open(const QString& netFolder);

    QString folder() const { return m_files.filePath(QString()); }
    QString location() const override;
    QStringList openingProblems() const override { return m_openingProblems; }

    Result<qint64> addCheckIn(const CheckInForm& form, const QString& logTime) override;
    Result<> addCheckIns(const QList<CheckInForm>& forms, const QString& logTime) override;
    Result<QList<CheckInRecord>> checkIns() const override;
    Result<QStringList> checkInCallsigns() const override;
    Result<std::optional<PreviousCheckIns>>
    previousCheckIns(const QString& callsign) const override;
    Result<NetCounts> counts() const override;
    Result<StoredCheckIn> checkInAtRow(int row) const override;
    Result<StoredCheckIn> checkInWithKey(qint64 recno) const override;
    Result<> removeCheckIn(const StoredCheckIn& checkIn, const QString& deletionLine,
                           const std::function<QString(const QString&)>& undoneLine) override;
    Result<> showLog(NetLogModel& model) override;

    bool hasInNetTraffic() const override { return m_inNetTraffic.isOpen(); }
    QList<Result<>> addTraffic(const QList<AnnouncedTraffic>& traffic) override;
    Result<QList<InNetTrafficRecord>> inNetTraffic() const override;
    QString inNetTrafficLocation() const override;
    void showInNetTraffic(TrafficHeldModel& model) override;

    QStringList startEndLines() const override { return m_files.readStartEndLines(); }
    std::optional<QString> firstStartLine() const override { return m_files.readStartLine(); }
    std::optional<QString> latestStartEndLine() const override { return m_files.readLatestLine(); }
    Result<> appendStartEndLine(const QString& line) override;
    Result<> writeFirstStartLine(const QString& line) override;

    QList<NetControlRecord> netControls() const override { return m_files.readNetControls(); }
    std::optional<NetControlRecord> currentNetControl() const override {
        return m_files.readCurrentNetControl();
    }
    Result<> writeFirstNetControl(const NetControlRecord& record) override;
    Result<> appendNetControl(const NetControlRecord& record) override;

    std::optional<bool> usesUtc() const override;
    Result<> setUsesUtc(bool useUtc) override;
    std::optional<QString> frequency() const override { return m_files.readFrequency(); }
    Result<> setFrequency(const QString& frequency) override;

    std::optional<QString> netComment() const override;
    Result<> setNetComment(const QString& comment) override;

    std::optional<QString> stationComment(const QString& callsign) const override;
    QString stationCommentToEdit(const QString& callsign) override;
    Result<> setStationComment(const QString& callsign, const QString& text) override;

    bool locked() const override { return m_files.readLocked(); }
    Result<> setLocked(bool locked) override;

    Result<std::optional<QVariantMap>> shelter() const override;

    QByteArray gridLayout(const QString& layoutName) const override {
        return m_files.readGridLayout(layoutName);
    }
    Result<> setGridLayout(const QString& layoutName, const QByteArray& layout) override {
        return m_files.writeGridLayout(layoutName, layout);
    }

    Result<> checkWritable() const override { return m_files.checkWritable(); }

    // The log's and the in-net traffic list's rows with these fields (names in any case), for
    // copying a net whole; a net without a traffic list gives no traffic rows.
    Result<QList<QVariantMap>> logRows(const QStringList& fields) const;
    Result<QList<QVariantMap>> inNetTrafficRows(const QStringList& fields) const;
    // Into a net that has none yet: the rows as they were, keys included, all or none.
    // afterEachRow may stop the copy. Copies are not announced: no window shows the net yet.
    Result<> copyInLogRows(const QList<QVariantMap>& rows,
                           const std::function<Result<>()>& afterEachRow);
    Result<> copyInTrafficRows(const QList<QVariantMap>& rows,
                               const std::function<Result<>()>& afterEachRow);

private:
    explicit FolderNetStore(const QString& netFolder);
    Result<qint64> insertCheckIn(const CheckInForm& form, const QString& logTime);
    Result<> appendDeletionLine(const QString& line) const;
    // The in-net traffic list to read from; nothing when the net has none.
    Result<std::optional<Database>> trafficListToRead() const;
    // Emits changed for a write that succeeded, and passes the outcome on.
    Result<> announced(Result<> written, Part part);

    NetFolderFiles m_files;
    Database m_log;
    Database m_inNetTraffic;
    QStringList m_openingProblems;
};
