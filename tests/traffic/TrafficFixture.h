#pragma once

#include "shell/AppFolders.h"
#include "shell/Clock.h"
#include "shell/Database.h"
#include "shell/MessageNumberFile.h"
#include "shell/SharedState.h"
#include "traffic/RadiogramStore.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A fresh application folder with the shipped databases, its own message-number file, a frozen
// clock and an operator.
class TrafficFixture {
public:
    TrafficFixture() {
        qputenv("QUILLRUN_HOME", m_home.path().toUtf8());
        qputenv("QUILLRUN_MSGNUM_FILE", m_home.filePath(QStringLiteral("msgnum.ini")).toUtf8());
        if (const Result<> prepared = AppFolders::prepareFirstStart(); !prepared.ok()) {
            qFatal("%s", qPrintable(prepared.errorMessage()));
        }
        SharedState::resetForTests();
        SharedState& shared = SharedState::instance();
        auto clock =
            std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 5), QTime(23, 4, 7), Qt::UTC));
        m_clock = clock.get();
        shared.setClock(std::move(clock));
        shared.Settings.callsign = QStringLiteral("N0OP                ");
        shared.Settings.name = QStringLiteral("Pat    ");
        shared.Settings.location = QStringLiteral("Keene, NH   ");
    }

    QString trafficDatabase() const { return AppFolders::dataFile(QStringLiteral("Traffic.mdb")); }

    void addMasterCallsigns(const QStringList& callsigns) {
        const auto master =
            Database::openFile(AppFolders::dataFile(QStringLiteral("callmast.mdb")));
        QVERIFY(master.ok());
        Database database = master.value();
        for (const QString& callsign : callsigns) {
            QVERIFY(
                database
                    .execute(QStringLiteral(R"(INSERT INTO "Callmast" ("callsign") VALUES (?))"),
                             {callsign})
                    .ok());
        }
    }

    // Every radiogram of the traffic database, oldest first.
    QList<Radiogram> storedRadiograms() const {
        RadiogramStore store;
        if (!store.open(trafficDatabase()).ok()) {
            return {};
        }
        const Database database = Database::openFile(trafficDatabase()).value();
        QSqlQuery query(database.connection());
        query.exec(
            QStringLiteral(R"(SELECT "messageid" FROM "trafficpassed" ORDER BY "messageid")"));
        QList<Radiogram> radiograms;
        while (query.next()) {
            radiograms << store.find(query.value(0).toInt()).value();
        }
        return radiograms;
    }

    FixedClock& clock() { return *m_clock; }
    QString homeFolder() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    FixedClock* m_clock = nullptr;
};
