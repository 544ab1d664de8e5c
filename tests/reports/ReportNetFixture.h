#pragma once

#include "net/NetFolderCreator.h"
#include "net/StationCommentFile.h"
#include "reports/NetReportData.h"
#include "reports/NetReportReader.h"
#include "shell/AppFolders.h"
#include "shell/Database.h"
#include "shell/FixedRecordFile.h"
#include "shell/SharedState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// A fresh application folder and one net made from the shipped templates, filled through its
// files and databases as the net window leaves them.
class ReportNetFixture {
public:
    struct CheckIn {
        QString callsign;
        QString name;
        QString location;
        QString state;
        QString logtime;
        QList<QString> flagsOn; // field names of the yes/no fields set
        QString comment;
        QString hadturn;
    };
    struct Traffic {
        QString from;
        QString count;
        QString rank;
        QString goingTo;
        QString passedTo;
        bool passed = false;
    };

    explicit ReportNetFixture(const QString& netName = QStringLiteral("Drill")) {
        qputenv("QUILLRUN_HOME", m_home.path().toUtf8());
        qputenv("QUILLRUN_MSGNUM_FILE", m_home.filePath(QStringLiteral("msgnum.ini")).toUtf8());
        if (const Result<> prepared = AppFolders::prepareFirstStart(); !prepared.ok()) {
            qFatal("%s", qPrintable(prepared.errorMessage()));
        }
        SharedState::resetForTests();
        const Result<QString> made =
            NetFolderCreator::create(AppFolders::netsFolder(), netName, AppFolders::dataFolder());
        if (!made) {
            qFatal("%s", qPrintable(made.errorMessage()));
        }
        m_folder = made.value();
        SharedState& shared = SharedState::instance();
        shared.NetFolder = m_folder;
        shared.setUseUtc(true);
        shared.TimeZoneLabel = QStringLiteral(" (UTC)");
    }

    QString folder() const { return m_folder; }
    QString home() const { return m_home.path(); }
    QString path(const QString& fileName) const { return QDir(m_folder).filePath(fileName); }

    void addStartLines(const QStringList& lines) const {
        const FixedRecordFile file(path(QStringLiteral("start.net")));
        for (const QString& line : lines) {
            QByteArray record(30, '\0');
            FixedRecordFile::setTextField(record, 0, 30, line);
            QVERIFY(file.appendRecord(record).ok());
        }
    }

    // Records 2 on of ncs.net.
    void addNetControls(const QList<NetControlRecord>& records) const {
        const FixedRecordFile file(path(QStringLiteral("ncs.net")));
        int number = 2;
        for (const NetControlRecord& entry : records) {
            QByteArray record(42, '\0');
            FixedRecordFile::setTextField(record, 0, 12, entry.callsign);
            FixedRecordFile::setTextField(record, 12, 30, entry.time);
            QVERIFY(file.writeRecord(number++, record));
        }
    }

    void setNetComment(const QString& comment) const {
        QVERIFY(FixedRecordFile(path(QStringLiteral("net.cmt")), 240).writeText(1, 240, comment));
    }

    void setStationComment(const QString& callsign, const QString& comment) const {
        QVERIFY(StationCommentFile(m_folder, callsign).write(comment));
    }

    void addCheckIns(const QList<CheckIn>& checkIns) const {
        Database database = Database::openFile(path(QStringLiteral("net.mdb"))).valueOr(Database());
        QVERIFY(database.isOpen());
        QVERIFY(database.beginTransaction().ok());
        for (const CheckIn& checkIn : checkIns) {
            QVERIFY(database
                        .execute(QStringLiteral("INSERT INTO net (callsign, name, location, state, "
                                                "logtime, comment, hadturn) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {checkIn.callsign, checkIn.name, checkIn.location, checkIn.state,
                                  checkIn.logtime, checkIn.comment, checkIn.hadturn})
                        .ok());
            for (const QString& flag : checkIn.flagsOn) {
                QVERIFY(database
                            .execute(QStringLiteral("UPDATE net SET %1 = 1 WHERE recno = "
                                                    "(SELECT max(recno) FROM net)")
                                         .arg(Database::quotedName(flag)))
                            .ok());
            }
        }
        QVERIFY(database.commitTransaction().ok());
    }

    void addTraffic(const QList<Traffic>& rows) const {
        Database database =
            Database::openFile(path(QStringLiteral("nettrfc.mdb"))).valueOr(Database());
        QVERIFY(database.isOpen());
        QVERIFY(database.beginTransaction().ok());
        for (const Traffic& row : rows) {
            QVERIFY(database
                        .execute(QStringLiteral("INSERT INTO nettraffic (callsignfrom, "
                                                "\"traffic#\", \"priority#\", goingto, passedto, "
                                                "passed) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {row.from, row.count, row.rank, row.goingTo, row.passedTo,
                                  row.passed ? 1 : 0})
                        .ok());
        }
        QVERIFY(database.commitTransaction().ok());
    }

    NetReportData read() const {
        const Result<NetReportData> net = NetReportReader::read(m_folder, SharedState::instance());
        if (!net) {
            qWarning("%s", qPrintable(net.errorMessage()));
            return {};
        }
        return net.value();
    }

    // A net with blanks, quotes, & and <, characters Windows-1252 lacks, a station with "/",
    // an empty call sign, two starts and two ends, kept in UTC.
    void fillBusyNet() const {
        SharedState& shared = SharedState::instance();
        shared.NetFrequency = QStringLiteral("146.520 MHz PL 100.0");
        shared.CurrentNcs = {QStringLiteral("K1NCS"), QStringLiteral("23:10:00")};
        addStartLines({QStringLiteral("Start: 12/13/2026  6:00:00 PM"),
                       QStringLiteral("End: 12/13/2026  6:20:00 PM"),
                       QStringLiteral("Start: 12/13/2026  6:25:00 PM"),
                       QStringLiteral("End: 12/13/2026  6:47:30 PM")});
        addNetControls({{QStringLiteral("w1ncs"), QStringLiteral("23:00:00")},
                        {QStringLiteral("K1NCS"), QStringLiteral("23:10:00")}});
        setNetComment(QStringLiteral("Drill \"Alpha\" <30 min & done"));
        setStationComment(QStringLiteral("W1AW/M"), QStringLiteral("Mobile on I-95"));
        addCheckIns({{QStringLiteral("W1AW/M"),
                      QStringLiteral("Hiram"),
                      QStringLiteral("Newington"),
                      QStringLiteral("CT"),
                      QStringLiteral("23:01:05"),
                      {QStringLiteral("mobile"), QStringLiteral("traffic")},
                      QStringLiteral("says \"hi\""),
                      QString()},
                     {QString(),
                      QStringLiteral("Nobody"),
                      QString(),
                      QString(),
                      QStringLiteral("23:02:00"),
                      {},
                      QString(),
                      QString()},
                     {QStringLiteral("N2Q<&>"),
                      QStringLiteral("Zoë Łukasz "),
                      QStringLiteral("Kraków"),
                      QStringLiteral("NY"),
                      QStringLiteral("23:03:10"),
                      {QStringLiteral("inout"), QStringLiteral("out"), QStringLiteral("qrp")},
                      QString(),
                      QStringLiteral("x")}});
        addTraffic({{QStringLiteral("W1AW/M"), QStringLiteral("2"), QStringLiteral("4"),
                     QStringLiteral("Boston"), QStringLiteral("K1NCS"), true},
                    {QStringLiteral("N2Q<&>"), QStringLiteral("3"), QStringLiteral("1"),
                     QStringLiteral("Hartford"), QString(), false},
                    {QStringLiteral("N2Q<&>"), QStringLiteral("lots"), QStringLiteral("2"),
                     QStringLiteral("\"Here\""), QStringLiteral("W1AW"), true}});
    }

private:
    QTemporaryDir m_home;
    QString m_folder;
};
