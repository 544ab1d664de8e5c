#include "LicenceFilesFixture.h"
#include "MasterDatabaseFixture.h"
#include "callsigns/FccLicenceImporter.h"
#include "callsigns/FccRecords.h"
#include "callsigns/MasterImportLock.h"
#include "shell/Windows1252.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
using OperatorFields = MasterCallsignStore::OperatorFields;

struct Station {
    QString fname;
    QString location;
    QString state;
    QString comments;
    QString email;
    friend bool operator==(const Station&, const Station&) = default;
};

Station placed(QString fname, QString location, QString state) {
    return {std::move(fname), std::move(location), std::move(state), {}, {}};
}

std::optional<Station> station(const MasterDatabaseFixture& fixture, const QString& callsign) {
    QSqlQuery query(fixture.database.connection());
    query.prepare("SELECT fname, location, state, comments, emailaddress FROM Callmast "
                  "WHERE callsign = ? ORDER BY ID LIMIT 1");
    query.addBindValue(callsign);
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    return Station{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                   query.value(3).toString(), query.value(4).toString()};
}

Result<FccLicenceImporter::Outcome> importFrom(MasterDatabaseFixture& fixture, const QString& path,
                                               bool allStatuses = false,
                                               OperatorFields fields = OperatorFields::Keep) {
    FccLicenceImporter importer(*fixture.store, {allStatuses, fields});
    return importer.run(path);
}

int rowCount(const MasterDatabaseFixture& fixture, const QString& table) {
    QSqlQuery query(fixture.database.connection());
    return query.exec("SELECT count(*) FROM " + table) && query.next() ? query.value(0).toInt()
                                                                       : -1;
}
} // namespace

Q_DECLARE_METATYPE(Station)

class TestFccLicenceImport : public QObject {
    Q_OBJECT

private slots:
    void importsTheNewestActiveLicenceOfEachCallsign_data() {
        QTest::addColumn<bool>("zipped");
        QTest::newRow("folder of .dat files") << false;
        QTest::newRow("l_amat.zip") << true;
    }
    void importsTheNewestActiveLicenceOfEachCallsign() {
        QFETCH(bool, zipped);
        MasterDatabaseFixture fixture;
        const QString path = fixture.filePath(zipped ? "l_amat.zip" : "l_amat");
        QVERIFY(zipped ? LicenceFiles::writeZip(path, LicenceFiles::standard())
                       : LicenceFiles::writeFolder(path, LicenceFiles::standard()));

        const Result<FccLicenceImporter::Outcome> outcome = importFrom(fixture, path);
        QVERIFY2(outcome.ok(), qPrintable(outcome.errorMessage()));
        QCOMPARE(outcome.value().added, 4);
        QCOMPARE(outcome.value().updated, 0);
        QCOMPARE(outcome.value().malformedCount, 1);
        QVERIFY2(outcome.value().malformed.constFirst().startsWith("HD.dat line 7: "),
                 qPrintable(outcome.value().malformed.constFirst()));

        QCOMPARE(station(fixture, "W1AW"), placed("John Smith", "Newington", "CT"));
        QCOMPARE(station(fixture, "K1CLB"),
                 placed("Springfield Radio Club", "Springfield", "MA"));
        QCOMPARE(station(fixture, "N1MIS"), Station());
        QCOMPARE(station(fixture, "N1ACC"), placed("José García", "San Juan", "PR"));
        QCOMPARE(station(fixture, "N1OLD"), std::nullopt);

        const auto licence = fixture.store->licenceOf("w1aw");
        QVERIFY(licence.ok() && licence.value());
        QCOMPARE(*licence.value(), LicenceDetails({"W1AW", "G", QDate(2021, 3, 1),
                                                   QDate(2031, 3, 1), "06111"}));
        QCOMPARE(fixture.store->licenceOf("K1CLB").value()->operatorClass, QString());
        QCOMPARE(fixture.store->licenceOf("N1MIS").value()->operatorClass, QString("E"));
        // The look-ups see the new call signs.
        QCOMPARE(fixture.store->callsignsContaining("1A").value(), QStringList({"N1ACC", "W1AW"}));
    }

    void allStatusesStillLetTheNewestLicenceWin() {
        MasterDatabaseFixture fixture;
        const QString folder = fixture.filePath("l_amat");
        QVERIFY(LicenceFiles::writeFolder(folder, LicenceFiles::standard()));
        const Result<FccLicenceImporter::Outcome> outcome = importFrom(fixture, folder, true);
        QVERIFY2(outcome.ok(), qPrintable(outcome.errorMessage()));
        QCOMPARE(outcome.value().added, 5);
        QCOMPARE(station(fixture, "W1AW")->fname, QString("John Smith"));
        QCOMPARE(station(fixture, "N1OLD"), placed("Old Timer", "Boston", "MA"));
        QCOMPARE(fixture.store->licenceOf("N1OLD").value()->expires, QDate(2018, 8, 8));
    }

    void storedRecordsKeepOrLoseWhatTheOperatorEntered_data() {
        QTest::addColumn<int>("fields");
        QTest::addColumn<Station>("w1aw");
        QTest::newRow("keep") << int(OperatorFields::Keep)
                              << Station{"Hiram", "Newington", "CT", "net regular", "h@example.org"};
        QTest::newRow("replace") << int(OperatorFields::Replace)
                                 << Station{"John Smith", "Newington", "CT", "", ""};
    }
    void storedRecordsKeepOrLoseWhatTheOperatorEntered() {
        QFETCH(int, fields);
        QFETCH(Station, w1aw);
        MasterDatabaseFixture fixture;
        QVERIFY(fixture.database
                    .execute("INSERT INTO Callmast (callsign, fname, location, state, comments, "
                             "emailaddress) VALUES ('w1aw', 'Hiram', 'Old Town', 'MA', "
                             "'net regular', 'h@example.org'), ('N1MIS', '', 'Here', 'NH', '', ''),"
                             " ('W1AW', 'Second', 'Record', 'VT', '', '')")
                    .ok());
        const QString folder = fixture.filePath("l_amat");
        QVERIFY(LicenceFiles::writeFolder(folder, LicenceFiles::standard()));
        const Result<FccLicenceImporter::Outcome> outcome =
            importFrom(fixture, folder, false, OperatorFields(fields));
        QVERIFY2(outcome.ok(), qPrintable(outcome.errorMessage()));
        QCOMPARE(outcome.value().added, 2);
        QCOMPARE(outcome.value().updated, 2);
        QCOMPARE(station(fixture, "w1aw"), w1aw);
        // A licence without its EN line blanks nothing.
        QCOMPARE(station(fixture, "N1MIS"), placed("", "Here", "NH"));
        // Only the first record of a call sign is the station's.
        QCOMPARE(station(fixture, "W1AW"), placed("Second", "Record", "VT"));
        QCOMPARE(rowCount(fixture, "Callmast"), 5);
    }

    void namesAreReadInTheFilesEncoding_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("last");
        QTest::newRow("UTF-8") << QByteArray("RENÉE") << QByteArray("MÜLLER-ŒSTER");
        QTest::newRow("Windows-1252") << Windows1252::encode("RENÉE")
                                      << Windows1252::encode("MÜLLER-ŒSTER");
    }
    void namesAreReadInTheFilesEncoding() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, last);
        MasterDatabaseFixture fixture;
        const QString folder = fixture.filePath("l_amat");
        QVERIFY(LicenceFiles::writeFolder(folder, LicenceFiles::standard(first, last)));
        QVERIFY(importFrom(fixture, folder).ok());
        QCOMPARE(station(fixture, "N1ACC")->fname, QString("Renée Müller-Œster"));
    }

    void aFailureOrCancelLeavesTheDatabaseAsItWas_data() {
        QTest::addColumn<QString>("cancelAt");
        QTest::newRow("cancelled while reading") << "Reading EN.dat";
        QTest::newRow("cancelled while storing") << "Storing call signs";
        QTest::newRow("EN.dat missing") << "";
    }
    void aFailureOrCancelLeavesTheDatabaseAsItWas() {
        QFETCH(QString, cancelAt);
        MasterDatabaseFixture fixture;
        fixture.insert({{"W1AW", "Hiram", "Old Town", "MA", "x"}});
        const QString folder = fixture.filePath("l_amat");
        QVERIFY(LicenceFiles::writeFolder(folder, LicenceFiles::standard()));
        if (cancelAt.isEmpty()) {
            QVERIFY(QFile::remove(folder + "/EN.dat"));
        }
        std::atomic<bool> cancel{false};
        FccLicenceImporter importer(*fixture.store, {});
        const Result<FccLicenceImporter::Outcome> outcome = importer.run(
            folder, [&](const QString& step, int) { cancel = cancel || step == cancelAt; },
            &cancel);
        if (cancelAt.isEmpty()) {
            QVERIFY(outcome.errorMessage().contains("EN.dat"));
        } else {
            QVERIFY(outcome.ok() && outcome.value().cancelled);
            QCOMPARE(outcome.value().added, 0);
        }
        QCOMPARE(rowCount(fixture, "Callmast"), 1);
        QCOMPARE(rowCount(fixture, "CallmastLicence"), 0);
        QCOMPARE(station(fixture, "W1AW")->location, QString("Old Town"));
        QVERIFY(!fixture.store->inBulk());
    }

    void unreadableLinesSayWhy_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("problem");
        using namespace LicenceFiles;
        QTest::newRow("short") << QByteArray("HD|700|short") << "3 fields where a HD record has";
        QTest::newRow("date") << hd(1, "W1AW", 'A', "2021-03-01", "") << "a date is not written";
        QTest::newRow("year") << hd(1, "W1AW", 'A', "03/01/20x1", "") << "a date is not written";
        QTest::newRow("identifier") << hd(0, "W1AW", 'A', "", "") << "the unique system identifier";
        QTest::newRow("call sign") << hd(1, "W1 AW", 'A', "", "") << "the call sign";
        QTest::newRow("record type") << am(1, "W1AW", "G").replace("AM|", "XX|")
                                     << "not a AM record";
    }
    void unreadableLinesSayWhy() {
        QFETCH(QByteArray, line);
        QFETCH(QString, problem);
        const bool licenceLine = !line.startsWith("XX");
        const QString found = licenceLine ? FccRecords::licence(line).problem
                                          : FccRecords::amateur(line).problem;
        QVERIFY2(found.startsWith(problem), qPrintable(found));
    }

    void schemaStepAddsTheLicenceTableToAnEarlierDatabase() {
        MasterDatabaseFixture fixture;
        QVERIFY(fixture.database.execute("DROP TABLE CallmastLicence").ok());
        QVERIFY(fixture.database.execute("PRAGMA user_version = 1").ok());
        QVERIFY(fixture.store->upgradeSchema().ok());
        QCOMPARE(rowCount(fixture, "CallmastLicence"), 0);
        QSqlQuery version(fixture.database.connection());
        QVERIFY(version.exec("PRAGMA user_version") && version.next());
        QCOMPARE(version.value(0).toInt(), MasterCallsignStore::schemaVersion());
        QCOMPARE(MasterCallsignStore::schemaVersion(), 2);
    }

    void zapDeletesTheLicencesToo() {
        MasterDatabaseFixture fixture;
        const QString folder = fixture.filePath("l_amat");
        QVERIFY(LicenceFiles::writeFolder(folder, LicenceFiles::standard()));
        QVERIFY(importFrom(fixture, folder).ok());
        QVERIFY(fixture.store->zap().ok());
        QCOMPARE(rowCount(fixture, "CallmastLicence"), 0);
    }

    void hintNamesClassAndExpiry_data() {
        QTest::addColumn<QString>("operatorClass");
        QTest::addColumn<QDate>("expires");
        QTest::addColumn<QString>("hint");
        QTest::newRow("general") << "G" << QDate(2031, 5, 20) << "General, expires 2031-05";
        QTest::newRow("extra, expired") << "E" << QDate(2024, 1, 2) << "Extra, expired 2024-01";
        QTest::newRow("club") << "" << QDate(2029, 5, 5) << "Licence expires 2029-05";
    }
    void hintNamesClassAndExpiry() {
        QFETCH(QString, operatorClass);
        QFETCH(QDate, expires);
        QFETCH(QString, hint);
        const LicenceDetails licence{"W1AW", operatorClass, {}, expires, {}};
        QCOMPARE(licence.hint(QDate(2026, 12, 15)), hint);
    }

    void aSecondImporterIsRefusedWhileTheLockIsHeld() {
        MasterDatabaseFixture fixture;
        auto first = MasterImportLock::take(fixture.path());
        QVERIFY2(first.ok(), qPrintable(first.errorMessage()));
        const auto second = MasterImportLock::take(fixture.path());
        QVERIFY(!second.ok());
        QVERIFY2(second.errorMessage().contains("is importing into the master call-sign database"),
                 qPrintable(second.errorMessage()));
        first = Failure("released");
        QVERIFY(MasterImportLock::take(fixture.path()).ok());
    }
};

QTEST_GUILESS_MAIN(TestFccLicenceImport)
#include "test_fcc_licence_import.moc"
