#pragma once

#include "callsigns/MasterCallsignStore.h"
#include "callsigns/MasterRecord.h"
#include "shell/Database.h"
#include "support/ProgramFolder.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// The shipped callmast.mdb in a fresh program folder, its store, and a way to read back what the
// table holds.
class MasterDatabaseFixture {
public:
    MasterDatabaseFixture() {
        database = Database::openFile(path()).value();
        store = std::make_shared<MasterCallsignStore>(database);
    }

    QString path() const { return home.dataFile("callmast.mdb"); }
    QString filePath(const QString& name) const { return home.filePath(name); }

    void insert(const QList<MasterRecord>& records) {
        for (const MasterRecord& record : records) {
            const Result<int> inserted = database.execute(
                "INSERT INTO Callmast (callsign, fname, location, state, comments) "
                "VALUES (?, ?, ?, ?, ?)",
                {record.callsign, record.fname, record.location, record.state, record.comments});
            QVERIFY2(inserted.ok(), qPrintable(inserted.errorMessage()));
        }
    }

    // The records in the order of a view.
    QList<MasterRecord> records(const QString& view = "qry:callsign:ascending") const {
        QSqlQuery query(database.connection());
        query.exec("SELECT callsign, fname, location, state, comments FROM " +
                   Database::quotedName(view));
        QList<MasterRecord> result;
        while (query.next()) {
            result.append({query.value(0).toString(), query.value(1).toString(),
                           query.value(2).toString(), query.value(3).toString(),
                           query.value(4).toString()});
        }
        return result;
    }

    // Records another connection sees: those committed.
    int committedCount() const {
        Database other = Database::openFile(path()).value();
        QSqlQuery query(other.connection());
        return query.exec("SELECT count(*) FROM Callmast") && query.next() ? query.value(0).toInt()
                                                                           : -1;
    }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& name) const {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ProgramFolder home;
    Database database;
    std::shared_ptr<MasterCallsignStore> store;
};
