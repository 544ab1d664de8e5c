#pragma once

#include "callsigns/MasterRecord.h"
#include "shell/Database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// A fresh copy of the shipped callmast.mdb in a temporary application folder, with the
// environment pointing there, and a way to read back what the table holds.
class MasterDatabaseFixture {
public:
    MasterDatabaseFixture() {
        qputenv("QUILLRUN_HOME", home.path().toUtf8());
        qputenv("QUILLRUN_MSGNUM_FILE", home.filePath("hammessagenumber.ini").toUtf8());
        QDir(home.path()).mkpath("dbfiles");
        const QString shipped =
            qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") + "/dbfiles/callmast.mdb";
        QFile::copy(shipped, path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        database = Database::openFile(path()).value();
    }

    QString path() const { return home.filePath("dbfiles/callmast.mdb"); }
    QString filePath(const QString& name) const { return home.filePath(name); }

    void insert(const QList<MasterRecord>& records) {
        for (const MasterRecord& record : records) {
            database.execute(
                "INSERT INTO Callmast (callsign, fname, location, state, comments) "
                "VALUES (?, ?, ?, ?, ?)",
                {record.callsign, record.fname, record.location, record.state, record.comments});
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

    QTemporaryDir home;
    Database database;
};
