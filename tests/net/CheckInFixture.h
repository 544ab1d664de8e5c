#pragma once

#include "callsigns/MasterCallsignStore.h"
#include "net/FolderNetStore.h"
#include "shell/Clock.h"
#include "shell/Database.h"
#include "shell/SharedState.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest>
#include <memory>

// A net folder made from the shipped templates, a master database beside it, and a shared
// state whose clock stands at 2026-12-13 23:05:07 UTC.
class CheckInFixture {
public:
    CheckInFixture() {
        QDir(m_home.path()).mkpath(QStringLiteral("nets/Tuesday"));
        m_netFolder = QDir::toNativeSeparators(m_home.filePath(QStringLiteral("nets/Tuesday"))) +
                      QDir::separator();
        copyTemplate(QStringLiteral("blank.net"), m_netFolder + QStringLiteral("net.mdb"));
        copyTemplate(QStringLiteral("nettrfc.mdb"), m_netFolder + QStringLiteral("nettrfc.mdb"));

        SharedState::resetForTests();
        SharedState& state = SharedState::instance();
        state.setClock(std::make_unique<FixedClock>(clockStart()));
        state.NetFolder = m_netFolder;
        state.setUseUtc(true);

        netLog = Database::openFile(m_netFolder + QStringLiteral("net.mdb")).value();
        master = Database::openFile(masterPath()).value();
        masterStore = std::make_shared<MasterCallsignStore>(master);
        inNetTraffic = Database::openFile(m_netFolder + QStringLiteral("nettrfc.mdb")).value();
    }

    static QDateTime clockStart() {
        return QDateTime(QDate(2026, 12, 13), QTime(23, 5, 7), Qt::UTC);
    }
    const QString& netFolder() const { return m_netFolder; }
    QString masterPath() const { return m_home.dataFile(QStringLiteral("callmast.mdb")); }

    void addMaster(const QString& callsign, const QString& name = {}, const QString& location = {},
                   const QString& state = {}, const QString& comments = {}) {
        QSqlQuery query(master.connection());
        query.prepare(QStringLiteral("INSERT INTO Callmast (callsign, fname, location, state, "
                                     "comments) VALUES (?, ?, ?, ?, ?)"));
        for (const QString& value : {callsign, name, location, state, comments}) {
            query.addBindValue(value);
        }
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // Every row of a query, each as field name -> value text.
    static QList<QVariantMap> rows(const Database& database, const QString& sql) {
        QList<QVariantMap> found;
        QSqlQuery query(database.connection());
        if (!query.exec(sql)) {
            qWarning() << query.lastError().text();
        }
        while (query.next()) {
            QVariantMap row;
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i) {
                row.insert(record.fieldName(i), record.value(i).toString());
            }
            found.append(row);
        }
        return found;
    }

    // The net's store, opened on first use.
    std::shared_ptr<NetStore> store() {
        if (!m_store) {
            Result<std::unique_ptr<FolderNetStore>> opened = FolderNetStore::open(m_netFolder);
            if (!opened.ok()) {
                qFatal("%s", qPrintable(opened.errorMessage()));
            }
            m_store = std::move(opened).value();
        }
        return m_store;
    }

    Database netLog;
    Database master;
    std::shared_ptr<MasterCallsignStore> masterStore; // reads its index when first asked
    Database inNetTraffic;

private:
    void copyTemplate(const QString& name, const QString& target) const {
        QVERIFY2(QFile::copy(m_home.dataFile(name), target), qPrintable(name));
    }

    ProgramFolder m_home;
    QString m_netFolder;
    std::shared_ptr<NetStore> m_store;
};
