#include "MasterDatabaseFixture.h"
#include "callsigns/MasterCsvImporter.h"

#include <QtTest>

namespace {
MasterRecord record(QString callsign, QString fname = {}) {
    return {std::move(callsign), std::move(fname), {}, {}, {}};
}
} // namespace

class TestMasterCallsignStore : public QObject {
    Q_OBJECT

private slots:
    void indexHoldsEachStoredCallsignOnce() {
        MasterDatabaseFixture fixture;
        fixture.insert(
            {record("w1aw"), record("K1ABC"), record("W1AW"), record(""), record("AK1A")});
        QVERIFY(fixture.store->loadIndex().ok());
        QCOMPARE(fixture.store->callsignsContaining("1a").value(),
                 (QStringList{"AK1A", "K1ABC", "W1AW"}));
        QVERIFY(fixture.store->contains("w1aw").value());
        QVERIFY(!fixture.store->contains("W1A").value());
    }

    // Look-ups answer the same whether the index or the table is asked.
    void lookUpsAnswerAlikeFromIndexAndTable_data() {
        QTest::addColumn<bool>("indexFails");
        QTest::newRow("index") << false;
        QTest::newRow("table") << true;
    }
    void lookUpsAnswerAlikeFromIndexAndTable() {
        QFETCH(bool, indexFails);
        MasterDatabaseFixture fixture;
        fixture.insert(
            {record("k%1", "Pat"), record("K_2"), record("W1AW", "Hiram"), record("AK1X")});
        if (indexFails) {
            QVERIFY(fixture.database.execute("ALTER TABLE Callmast RENAME TO Hidden").ok());
            QVERIFY(!fixture.store->loadIndex().ok());
            QVERIFY(fixture.database.execute("ALTER TABLE Hidden RENAME TO Callmast").ok());
        }
        MasterCallsignStore& store = *fixture.store;
        QCOMPARE(store.callsignsContaining("K").value(), (QStringList{"AK1X", "K%1", "K_2"}));
        QCOMPARE(store.callsignsContaining("%").value(), QStringList{"K%1"});
        QCOMPARE(store.callsignsContaining("K", 2).value(), (QStringList{"AK1X", "K%1"}));
        QCOMPARE(store.find("K%1").value().value_or(MasterRecord{}).fname, QString("Pat"));
        QVERIFY(!store.find("K%").value().has_value());

        QVERIFY(store.add(record("n1new", "New")).ok());
        QCOMPARE(store.callsignsContaining("NEW").value(), QStringList{"N1NEW"});
        QCOMPARE(store.updateStation({"w1aw", "Wes", "Town", "CT", {}}).value(), true);
        QCOMPARE(store.updateStation({"K9NONE", "X", "", "", {}}).value(), false);
        QCOMPARE(store.find("W1AW").value()->fname, QString("Wes"));
    }

    void failedIndexLoadIsReportedOnceAndImportStillSkipsDuplicates() {
        MasterDatabaseFixture fixture;
        fixture.insert({record("K1ABC", "Kept")});
        QVERIFY(fixture.database.execute("ALTER TABLE Callmast RENAME TO Hidden").ok());
        QVERIFY(fixture.store->callsignsContaining("K").errorMessage().contains("Callmast"));
        QVERIFY(fixture.database.execute("ALTER TABLE Hidden RENAME TO Callmast").ok());

        const std::optional<Failure> failure = fixture.store->takeFailureToReport();
        QVERIFY(failure);
        QVERIFY2(failure->message().contains("could not be loaded"),
                 qPrintable(failure->message()));
        QVERIFY(!fixture.store->takeFailureToReport());
        QVERIFY(!fixture.store->indexLoaded());

        fixture.writeFile("in.csv", "k1abc,New,,,\r\nK2NEW,Lee,,,\r\nk2new,Again,,,\r\n");
        MasterCsvImporter importer(*fixture.store);
        QVERIFY(importer.start(fixture.filePath("in.csv")).ok());
        while (importer.importSlice()) {
        }
        QVERIFY(!importer.failure());
        QCOMPARE(importer.addedCount(), 1);
        QCOMPARE(importer.skippedCount(), 2);
        QCOMPARE(fixture.records(), (QList{record("K1ABC", "Kept"), record("K2NEW", "Lee")}));
    }

    void usersOfOneFileShareOneIndex() {
        MasterDatabaseFixture fixture;
        auto first = MasterCallsignStore::shared(fixture.path());
        auto second = MasterCallsignStore::shared(fixture.path());
        QVERIFY(first.ok() && second.ok());
        QCOMPARE(first.value().get(), second.value().get());
        QVERIFY(first.value()->loadIndex().ok());
        QVERIFY(second.value()->add(record("W9SHARE")).ok());
        QCOMPARE(first.value()->callsignsContaining("SHARE").value(), QStringList{"W9SHARE"});
        QVERIFY(!MasterCallsignStore::shared(fixture.filePath("missing.mdb")).ok());
    }

    void anEarlierDatabaseGetsTheSortIndexesOnFirstOpen() {
        MasterDatabaseFixture fixture;
        fixture.insert({record("W1AW", "Hiram")});
        for (const char* index : {"Callmast_fname", "Callmast_location", "Callmast_state"}) {
            QVERIFY(fixture.database.execute(QString("DROP INDEX \"%1\"").arg(index)).ok());
        }
        QVERIFY(fixture.database.execute("PRAGMA user_version = 0").ok());
        const auto store = MasterCallsignStore::shared(fixture.path());
        QVERIFY(store.ok());
        QVERIFY(!store.value()->takeFailureToReport());
        QSqlQuery query(fixture.database.connection());
        QVERIFY(query.exec("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                           "('Callmast_fname', 'Callmast_location', 'Callmast_state')"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 3);
        QVERIFY(query.exec("PRAGMA user_version") && query.next());
        QCOMPARE(query.value(0).toInt(), MasterCallsignStore::schemaVersion());
        QCOMPARE(fixture.records(), QList{record("W1AW", "Hiram")});
    }

    void gridEditsKeepTheIndexInStep() {
        MasterDatabaseFixture fixture;
        fixture.insert({record("K1ABC")});
        QVERIFY(fixture.store->loadIndex().ok());
        const qint64 key =
            fixture.store->firstKeyContaining("qry:callsign:ascending", "K1ABC").value().value();
        QVERIFY(fixture.store->setField(key, 0, "k9new").ok());
        QCOMPARE(fixture.store->callsignsContaining("K").value(), QStringList{"K9NEW"});
        QVERIFY(!fixture.store->setField(key + 1, 1, "Nobody").ok());
        QVERIFY(!fixture.store->gridSource("Callmast").ok());
    }
};

QTEST_GUILESS_MAIN(TestMasterCallsignStore)
#include "test_master_callsign_store.moc"
