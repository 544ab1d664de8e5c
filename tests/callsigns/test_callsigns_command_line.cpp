#include "LicenceFilesFixture.h"
#include "MasterDatabaseFixture.h"
#include "callsigns/MasterImportLock.h"
#include "callsigns/windows/CallmasterWindow.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace {
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runCommandLine(const QStringList& arguments, const QString& home = {}) {
    QProcess process;
    if (!home.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILLRUN_HOME", home);
        process.setProcessEnvironment(environment);
    }
    process.start(qEnvironmentVariable("QUILLRUN_TEST_BIN") + "/quillrun-callsigns", arguments);
    if (!process.waitForFinished(120000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Every record and licence, in stored order.
QStringList contents(const Database& database) {
    QStringList rows;
    QSqlQuery query(database.connection());
    query.exec("SELECT callsign, fname, location, state, comments FROM Callmast ORDER BY ID");
    while (query.next()) {
        QStringList fields;
        for (int field = 0; field < 5; ++field) {
            fields << query.value(field).toString();
        }
        rows << fields.join('|');
    }
    query.exec("SELECT callsign, operatorclass, granted, expires, zip FROM CallmastLicence "
               "ORDER BY ID");
    while (query.next()) {
        QStringList fields;
        for (int field = 0; field < 5; ++field) {
            fields << query.value(field).toString();
        }
        rows << fields.join('|');
    }
    return rows;
}
} // namespace

class TestCallsignsCommandLine : public QObject {
    Q_OBJECT

private slots:
    void commandLineAndWindowImportGiveTheSameDatabase() {
        MasterDatabaseFixture byWindow;
        MasterDatabaseFixture byCommand;
        for (MasterDatabaseFixture* fixture : {&byWindow, &byCommand}) {
            fixture->insert({{"W1AW", "Hiram", "Old Town", "MA", "net regular"}});
        }
        const QString zip = byWindow.filePath("l_amat.zip");
        QVERIFY(LicenceFiles::writeZip(zip, LicenceFiles::standard()));

        const Run run =
            runCommandLine({"--database", byCommand.path(), "import-fcc", "--replace", zip});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.trimmed(), QString("3 records added, 1 updated."));
        QVERIFY2(run.err.contains("HD.dat line 7:"), qPrintable(run.err));

        auto* window = new CallmasterWindow(byWindow.store);
        QSignalSpy finished(window, &CallmasterWindow::importFinished);
        window->importLicences(zip, {false, MasterCallsignStore::OperatorFields::Replace});
        QVERIFY(finished.wait(60000));
        delete window;

        QCOMPARE(contents(byWindow.database), contents(byCommand.database));
        QCOMPARE(contents(byCommand.database).size(), 4 + 4);
    }

    void commandsWorkOnQuillrunsDatabaseOrTheOneNamed() {
        MasterDatabaseFixture fixture;
        fixture.writeFile("in.csv", "\"W1AW\",\"Hiram\",\"Newington\",CT,\"HQ\"\r\n"
                                    "\"K1ABC\",\"Pat\",\"Springfield\",MA,\"\"\r\n");
        const QStringList database{"--database", fixture.path()};
        QCOMPARE(runCommandLine(database + QStringList{"import-csv", fixture.filePath("in.csv")})
                     .out.trimmed(),
                 QString("2 records added, 0 skipped."));
        // Without --database: quillrun's own database of the program folder (with the seed
        // record an import puts in an empty one).
        QCOMPARE(runCommandLine({"count"}, fixture.home.path()).out.trimmed(), QString("3"));

        const Run found = runCommandLine(database + QStringList{"lookup", "w1aw"});
        QCOMPARE(found.exitCode, 0);
        QCOMPARE(found.out, QString("W1AW\tHiram\tNewington\tCT\tHQ\n"));
        const Run missing = runCommandLine(database + QStringList{"lookup", "N0NE"});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains("N0NE is not in the master database."));

        const QString exported = fixture.filePath("out.csv");
        QCOMPARE(runCommandLine(database + QStringList{"export-csv", exported}).exitCode, 0);
        QVERIFY(fixture.readFile("out.csv").contains("\"K1ABC\",\"Pat\",\"Springfield\",MA,\"\""));
        const Run refused = runCommandLine(database + QStringList{"export-csv", exported});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(refused.err.contains("add --force"));
        QCOMPARE(runCommandLine(database + QStringList{"export-csv", "--force", exported}).exitCode,
                 0);
        QCOMPARE(runCommandLine(database + QStringList{"frobnicate"}).exitCode, 1);
    }

    void anImportFromCronIsSeenByTheOpenProgramAtItsNextLookUp() {
        MasterDatabaseFixture fixture;
        fixture.insert({{"W1AW", "Hiram", "Newington", "CT", ""}});
        QCOMPARE(fixture.store->callsignsContaining("1").value(), QStringList({"W1AW"}));
        const QString zip = fixture.filePath("l_amat.zip");
        QVERIFY(LicenceFiles::writeZip(zip, LicenceFiles::standard()));
        QCOMPARE(runCommandLine({"--database", fixture.path(), "import-fcc", zip}).exitCode, 0);
        QCOMPARE(fixture.store->callsignsContaining("1A").value(), QStringList({"N1ACC", "W1AW"}));
        QVERIFY(fixture.store->find("K1CLB").value().has_value());
        QCOMPARE(fixture.store->licenceOf("W1AW").value()->operatorClass, QString("G"));
    }

    void refusesToWriteWhileQuillrunImports() {
        MasterDatabaseFixture fixture;
        fixture.writeFile("in.csv", "\"W1AW\",\"Hiram\",\"Newington\",CT,\"HQ\"\r\n");
        const auto held = MasterImportLock::take(fixture.path());
        QVERIFY(held.ok());
        const Run refused = runCommandLine(
            {"--database", fixture.path(), "import-csv", fixture.filePath("in.csv")});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(
                     QString("(process %1) is importing into the master call-sign database")
                         .arg(QCoreApplication::applicationPid())),
                 qPrintable(refused.err));
        QCOMPARE(fixture.committedCount(), 0);
        // Reading goes on meanwhile.
        QCOMPARE(runCommandLine({"--database", fixture.path(), "count"}).out.trimmed(),
                 QString("0"));
    }
};

QTEST_MAIN(TestCallsignsCommandLine)
#include "test_callsigns_command_line.moc"
