#include "CheckInFixture.h"
#include "net/NetDatabases.h"
#include "net/PreviousCheckIns.h"

// A net log made by an earlier version, before the call-sign index: the first open adds the
// index without touching the log, and a log that cannot take it still opens.
class TestNetDatabases : public QObject {
    Q_OBJECT

    static void makeEarlierLog(CheckInFixture& fixture) {
        // The one W1AW row is what each slot later checks: PreviousCheckIns must find it, and a
        // failed upgrade must still leave it.
        QVERIFY(fixture.netLog.execute("INSERT INTO net (callsign, name) VALUES ('W1AW', 'Hiram')")
                    .ok());
        // Dropping the index and setting user_version to 0 make NetDatabases see the index step as
        // not yet done.
        QVERIFY(fixture.netLog.execute("DROP INDEX net_callsign").ok());
        QVERIFY(fixture.netLog.execute("PRAGMA user_version = 0").ok());
    }

    static QString planOfHintQuery(const Database& log) {
        QSqlQuery plan(log.connection());
        // The plan says SCAN for a full table read and names the index when the case-insensitive
        // callsign match can use it.
        plan.exec("EXPLAIN QUERY PLAN SELECT count(*), max(recno), logtime FROM net "
                  "WHERE callsign = 'W1AW' COLLATE NOCASE");
        QString text;
        while (plan.next()) {
            // Column 3 of an EXPLAIN QUERY PLAN row is its detail text, one plan step per line.
            text += plan.value(3).toString() + '\n';
        }
        return text;
    }

    static int userVersion(const Database& log) {
        QSqlQuery version(log.connection());
        return version.exec("PRAGMA user_version") && version.next() ? version.value(0).toInt()
                                                                     : -1;
    }

private slots:
    void anEarlierLogGetsTheCallsignIndexOnFirstOpen() {
        CheckInFixture fixture;
        makeEarlierLog(fixture);
        // Proves the index is really gone before opening, so the later INDEX match shows the open
        // added it.
        QVERIFY(planOfHintQuery(fixture.netLog).contains("SCAN"));

        NetDatabases databases;
        QVERIFY(databases.open(fixture.netFolder(), fixture.masterPath()).ok());
        QCOMPARE(databases.openingProblems(), QStringList());
        QVERIFY2(planOfHintQuery(databases.logDatabase()).contains("INDEX net_callsign"),
                 qPrintable(planOfHintQuery(databases.logDatabase())));
        QCOMPARE(userVersion(databases.logDatabase()), 1);
        // A lower-case lookup must still find the row stored as W1AW.
        const auto previous = PreviousCheckIns::find(databases.logDatabase(), "w1aw");
        QVERIFY(previous.ok() && previous.value());
        QCOMPARE(previous.value()->count, 1);
    }

    void aLogThatCannotTakeTheIndexOpensAndSaysSo() {
        CheckInFixture fixture;
        makeEarlierLog(fixture);
        // A table already holding the index's name makes the step fail.
        QVERIFY(fixture.netLog.execute("CREATE TABLE net_callsign (x)").ok());

        NetDatabases databases;
        QVERIFY(databases.open(fixture.netFolder(), fixture.masterPath()).ok());
        QCOMPARE(databases.openingProblems().size(), 1);
        QVERIFY2(databases.openingProblems()[0].contains("net.mdb could not be brought up to "
                                                         "date (step 1: "),
                 qPrintable(databases.openingProblems()[0]));
        // Version 0 and the surviving row show the failed step left the log unchanged.
        QCOMPARE(userVersion(databases.logDatabase()), 0);
        QCOMPARE(CheckInFixture::rows(databases.logDatabase(), "SELECT callsign FROM net").size(),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestNetDatabases)
#include "test_net_databases.moc"
