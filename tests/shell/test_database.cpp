#include "shell/Database.h"
#include "shell/RecordSource.h"
#include "test_database_fixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The database layer against copies of the shipped databases.
class DatabaseTest : public QObject {
    Q_OBJECT

private:
    ShippedDatabaseCopies m_databases;

    // Adds master records with the given names (call signs N1, N2, ... in that order).
    static void addNames(RecordSource& source, const QStringList& names) {
        int number = 0;
        for (const QString& name : names) {
            QVERIFY(source.addNew().ok());
            QVERIFY(source.setField(QStringLiteral("callsign"), QStringLiteral("N%1").arg(++number))
                        .ok());
            QVERIFY(source.setField(QStringLiteral("fname"), name).ok());
            QVERIFY(source.update().ok());
        }
    }

    static QStringList walk(RecordSource& source, const QString& field) {
        QStringList values;
        for (source.moveFirst(); !source.endOfSet(); source.moveNext())
            values.append(source.text(field));
        return values;
    }

private slots:
    void initTestCase() { QVERIFY(m_databases.isValid()); }

    void openingAnythingButADatabaseFailsAndLeavesTheFileAlone_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QRandomGenerator generator(7);
        QByteArray noise(4096, '\0');
        for (char& byte : noise)
            byte = char(generator.bounded(256));
        QTest::newRow("missing file") << false << QByteArray();
        QTest::newRow("text file") << true << QByteArray("callsign,name\r\nN0CALL,Robin\r\n");
        QTest::newRow("random bytes") << true << noise;
        QTest::newRow("database header then garbage")
            << true << QByteArray("SQLite format 3", 16) + noise;
    }
    void openingAnythingButADatabaseFailsAndLeavesTheFileAlone() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("net.mdb"));
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        const DatabaseResult<Database> database = Database::openFile(path);
        QVERIFY(!database.ok());
        QVERIFY2(database.error().message().contains(path), qPrintable(database.error().message()));
        RecordSource source;
        QVERIFY(!source.open(path, QStringLiteral("net")).ok());
        QVERIFY(!source.isOpen());

        QCOMPARE(QFile::exists(path), exists);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), exists ? 1 : 0);
    }

    void aFileNameWrittenInAnotherCaseFindsTheFile() {
        const QString path = m_databases.copy(QStringLiteral("Traffic.mdb"));
        Database database;
        QVERIFY(database.open(m_databases.filePath(QStringLiteral("traffic.mdb"))).ok());
        QCOMPARE(database.path(), path);
        QVERIFY(!database.open(m_databases.filePath(QStringLiteral("traffic.mdb.bak"))).ok());
        QVERIFY(!QFile::exists(m_databases.filePath(QStringLiteral("traffic.mdb"))));
    }

    void openSetsFullSynchronousWritesOnItsOwnConnection() {
        const QString path = m_databases.copy(QStringLiteral("blank.net"));
        Database first;
        Database second;
        QVERIFY(first.open(path).ok());
        QVERIFY(second.open(path).ok());
        QVERIFY(first.connection().connectionName() != second.connection().connectionName());
        QSqlQuery query(first.connection());
        QVERIFY(query.exec(QStringLiteral("PRAGMA synchronous")) && query.next());
        QCOMPARE(query.value(0).toInt(), 2); // FULL
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("delete"));
    }

    void namesResolveInAnyCase_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("view");
        QTest::newRow("table") << "callmast.mdb"
                               << "CALLMAST"
                               << "Callmast" << false;
        QTest::newRow("colons") << "callmast.mdb"
                                << "QRY:CallSign:Ascending"
                                << "qry:callsign:ascending" << true;
        QTest::newRow("blank") << "Traffic.mdb"
                               << "Old Traffic"
                               << "old traffic" << true;
        QTest::newRow("traffic view") << "Traffic.mdb"
                                      << "QRY:OLD:SENTTO:DESCENDING"
                                      << "qry:old:sentto:descending" << true;
        QTest::newRow("net log view") << "blank.net"
                                      << "Qry:Net"
                                      << "qry:net" << true;
        QTest::newRow("in-net traffic") << "nettrfc.mdb"
                                        << "Query1"
                                        << "query1" << true;
    }
    void namesResolveInAnyCase() {
        QFETCH(QString, file);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(bool, view);
        RecordSource source;
        const DatabaseError error = source.open(m_databases.copy(file), given);
        QVERIFY2(error.ok(), qPrintable(error.message()));
        QCOMPARE(source.name(), stored);
        QCOMPARE(source.isView(), view);
        QCOMPARE(source.database().kindOf(given.toUpper()),
                 view ? Database::ObjectKind::View : Database::ObjectKind::Table);
    }

    void unknownSourceIsAnErrorAndNeverSql_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("absent") << "qry:net:descending";
        QTest::newRow("empty") << "";
        QTest::newRow("injection") << "net\"; DROP TABLE \"net\"; --";
        QTest::newRow("subquery") << "(SELECT * FROM net)";
    }
    void unknownSourceIsAnErrorAndNeverSql() {
        QFETCH(QString, name);
        Database database;
        QVERIFY(database.open(m_databases.copy(QStringLiteral("blank.net"))).ok());
        RecordSource source;
        QVERIFY(!source.open(database, name).ok());
        QVERIFY(!source.isOpen());
        QCOMPARE(database.kindOf(QStringLiteral("net")), Database::ObjectKind::Table);
    }

    void quotedNameDoublesInnerQuotes() {
        QCOMPARE(Database::quotedName(QStringLiteral("old traffic")),
                 QStringLiteral("\"old traffic\""));
        QCOMPARE(Database::quotedName(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    }

    void movesOverAnEmptySet() {
        RecordSource source;
        QVERIFY(
            source.open(m_databases.copy(QStringLiteral("blank.net")), QStringLiteral("qry:net"))
                .ok());
        QCOMPARE(source.recordCount(), 0);
        QVERIFY(source.endOfSet());
        QVERIFY(source.beginningOfSet());
        QVERIFY(!source.hasCurrentRecord());
        QVERIFY(!source.moveFirst().ok());
        QVERIFY(!source.moveLast().ok());
        QVERIFY(!source.moveNext().ok());
        QVERIFY(source.endOfSet());
        QVERIFY(!source.field(QStringLiteral("callsign")).ok());
        QVERIFY(!source.edit().ok());
        QVERIFY(!source.deleteCurrent().ok());
        QVERIFY(!source.bookmark().ok());
        QVERIFY(source.findFirst(Criterion::equals(QStringLiteral("callsign"), "N0CALL")).ok());
        QVERIFY(source.noMatch());
    }

    void movesOverRecordsInTheSourceOrder() {
        RecordSource table;
        QVERIFY(
            table.open(m_databases.copy(QStringLiteral("callmast.mdb")), QStringLiteral("callmast"))
                .ok());
        addNames(table, {QStringLiteral("Cy"), QStringLiteral("al"), QStringLiteral("Bo")});
        RecordSource view;
        QVERIFY(view.open(table.database(), QStringLiteral("qry:fname:ascending")).ok());
        QCOMPARE(view.recordCount(), 3);
        QVERIFY(view.hasCurrentRecord());
        QVERIFY(!view.beginningOfSet());
        QCOMPARE(view.text("FNAME"), QStringLiteral("al"));
        QVERIFY(view.moveNext().ok());
        QCOMPARE(view.text("fname"), QStringLiteral("Bo"));
        QCOMPARE(view.position(), 1);
        QVERIFY(view.moveNext().ok());
        QVERIFY(view.moveNext().ok());
        QVERIFY(view.endOfSet());
        QVERIFY(!view.hasCurrentRecord());
        QVERIFY(!view.moveNext().ok());
        QVERIFY(view.movePrevious().ok());
        QCOMPARE(view.text("fname"), QStringLiteral("Cy"));
        QVERIFY(view.moveFirst().ok());
        QVERIFY(view.movePrevious().ok());
        QVERIFY(view.beginningOfSet());
        QVERIFY(!view.movePrevious().ok());
        QVERIFY(view.moveLast().ok());
        QCOMPARE(view.text("fname"), QStringLiteral("Cy"));
        QCOMPARE(walk(table, QStringLiteral("fname")),
                 QStringList({QStringLiteral("Cy"), QStringLiteral("al"), QStringLiteral("Bo")}));
    }

    void criteriaMatchLiterally_data() {
        QTest::addColumn<QList<Criterion>>("criteria");
        QTest::addColumn<QStringList>("expected"); // fname of every match, in view order
        const QString fname = QStringLiteral("fname");
        QTest::newRow("percent") << QList{Criterion::contains(fname, "%")}
                                 << QStringList{"100%", "a%%b"};
        QTest::newRow("underscore") << QList{Criterion::contains(fname, "_")} << QStringList{"a_b"};
        QTest::newRow("quote") << QList{Criterion::contains(fname, "'b")} << QStringList{"O'Brien"};
        QTest::newRow("backslash")
            << QList{Criterion::contains(fname, "\\")} << QStringList{"back\\slash"};
        QTest::newRow("double quote")
            << QList{Criterion::contains(fname, "\"")} << QStringList{"say \"hi\""};
        QTest::newRow("contains ignores case")
            << QList{Criterion::contains(fname, "AB")} << QStringList{"Abe", "cab"};
        QTest::newRow("equals ignores case")
            << QList{Criterion::equals(fname, "o'brien")} << QStringList{"O'Brien"};
        QTest::newRow("equals is whole") << QList{Criterion::equals(fname, "a_")} << QStringList{};
        QTest::newRow("equals is not a pattern")
            << QList{Criterion::equals(fname, "a%b")} << QStringList{};
        QTest::newRow("joined with and")
            << QList{Criterion::contains(fname, "b"), Criterion::equals("callsign", "n8")}
            << QStringList{"cab"};
        QTest::newRow("number") << QList{Criterion::numberEquals("ID", 2)} << QStringList{"100%"};
    }
    void criteriaMatchLiterally() {
        QFETCH(QList<Criterion>, criteria);
        QFETCH(QStringList, expected);
        RecordSource table;
        QVERIFY(
            table.open(m_databases.copy(QStringLiteral("callmast.mdb")), QStringLiteral("Callmast"))
                .ok());
        // Call signs N1..N9 in this order; the view sorts by call sign.
        addNames(table, {"O'Brien", "100%", "a_b", "axb", "back\\slash", "say \"hi\"", "Abe", "cab",
                         "a%%b"});
        RecordSource view;
        QVERIFY(view.open(table.database(), QStringLiteral("qry:callsign:ascending")).ok());
        QVERIFY(view.moveLast().ok());

        QStringList found;
        QVERIFY(view.findFirst(criteria).ok());
        while (!view.noMatch()) {
            found.append(view.text(QStringLiteral("fname")));
            QVERIFY(view.findNext(criteria).ok());
        }
        QCOMPARE(found, expected);
        if (expected.isEmpty()) // no match keeps the current record
            QCOMPARE(view.text(QStringLiteral("fname")), QStringLiteral("a%%b"));
    }

    void addNewStoresAndKeepsTheStoredRecordCurrent() {
        RecordSource log;
        QVERIFY(
            log.open(m_databases.copy(QStringLiteral("blank.net")), QStringLiteral("net")).ok());
        QCOMPARE(log.keyField(), QStringLiteral("recno"));
        QVERIFY(log.addNew().ok());
        QCOMPARE(log.editMode(), RecordSource::EditMode::Adding);
        QVERIFY(log.hasCurrentRecord());
        QVERIFY(log.setField(QStringLiteral("CALLSIGN"), QStringLiteral("W1AW")).ok());
        QVERIFY(log.setField(QStringLiteral("emergency"), true).ok());
        QCOMPARE(log.text(QStringLiteral("callsign")), QStringLiteral("W1AW"));
        QVERIFY(log.update().ok());
        QCOMPARE(log.editMode(), RecordSource::EditMode::None);
        QCOMPARE(log.recordCount(), 1);
        QCOMPARE(log.text(QStringLiteral("callsign")), QStringLiteral("W1AW"));
        QVERIFY(log.field(QStringLiteral("recno")).value().toLongLong() > 0);
        QVERIFY(log.isYes(QStringLiteral("emergency")));
        QCOMPARE(log.field(QStringLiteral("emergency")).value().toInt(), 1);
        QVERIFY(!log.isYes(QStringLiteral("priority")));         // table default
        QVERIFY(!log.text(QStringLiteral("logdate")).isEmpty()); // template default

        RecordSource view;
        QVERIFY(view.open(log.database(), QStringLiteral("qry:net")).ok());
        QCOMPARE(view.text(QStringLiteral("callsign")), QStringLiteral("W1AW"));
    }

    void cancelAbandonsNewAndEditedRecords() {
        RecordSource table;
        QVERIFY(
            table.open(m_databases.copy(QStringLiteral("callmast.mdb")), QStringLiteral("callmast"))
                .ok());
        addNames(table, {QStringLiteral("Pat")});
        QVERIFY(table.addNew().ok());
        QVERIFY(table.setField(QStringLiteral("fname"), QStringLiteral("Ghost")).ok());
        QVERIFY(table.cancelUpdate().ok());
        QCOMPARE(table.text(QStringLiteral("fname")), QStringLiteral("Pat"));
        QVERIFY(table.edit().ok());
        QVERIFY(table.setField(QStringLiteral("fname"), QStringLiteral("Changed")).ok());
        QCOMPARE(table.text(QStringLiteral("fname")), QStringLiteral("Changed"));
        QVERIFY(table.cancelUpdate().ok());
        QCOMPARE(table.text(QStringLiteral("fname")), QStringLiteral("Pat"));
        QVERIFY(table.edit().ok());
        QVERIFY(table.setField(QStringLiteral("fname"), QStringLiteral("Lost")).ok());
        QVERIFY(table.moveFirst().ok()); // moving abandons the edit
        QVERIFY(!table.update().ok());
        QVERIFY(table.refresh().ok());
        QCOMPARE(walk(table, QStringLiteral("fname")), QStringList{QStringLiteral("Pat")});
    }

    void editStoresOnlyTheRecordEdited() {
        RecordSource table;
        QVERIFY(
            table.open(m_databases.copy(QStringLiteral("callmast.mdb")), QStringLiteral("callmast"))
                .ok());
        addNames(table, {QStringLiteral("Ann"), QStringLiteral("Bea"), QStringLiteral("Cal")});
        QVERIFY(table.moveFirst().ok());
        QVERIFY(table.moveNext().ok());
        QVERIFY(table.edit().ok());
        QVERIFY(table.setField(QStringLiteral("fname"), QStringLiteral("Bee")).ok());
        QVERIFY(table.update().ok());
        QCOMPARE(table.text(QStringLiteral("fname")), QStringLiteral("Bee"));
        QCOMPARE(table.position(), 1);
        QVERIFY(table.refresh().ok());
        QCOMPARE(
            walk(table, QStringLiteral("fname")),
            QStringList({QStringLiteral("Ann"), QStringLiteral("Bee"), QStringLiteral("Cal")}));
    }

    void deleteAndBookmarks() {
        RecordSource table;
        QVERIFY(
            table.open(m_databases.copy(QStringLiteral("callmast.mdb")), QStringLiteral("callmast"))
                .ok());
        addNames(table, {QStringLiteral("Ann"), QStringLiteral("Bea"), QStringLiteral("Cal"),
                         QStringLiteral("Dee")});
        QVERIFY(table.moveFirst().ok());
        QVERIFY(table.moveNext().ok());
        const DatabaseResult<RecordSource::Bookmark> bea = table.bookmark();
        QVERIFY(table.moveNext().ok());
        const DatabaseResult<RecordSource::Bookmark> cal = table.bookmark();
        QVERIFY(bea.ok() && cal.ok());
        QVERIFY(table.moveLast().ok());
        QVERIFY(table.moveToBookmark(bea.value()).ok());
        QCOMPARE(table.text(QStringLiteral("fname")), QStringLiteral("Bea"));

        QVERIFY(table.deleteCurrent().ok());
        QCOMPARE(table.recordCount(), 3);
        QVERIFY(!table.hasCurrentRecord());
        QVERIFY(!table.endOfSet());
        QVERIFY(!table.field(QStringLiteral("fname")).ok());
        QVERIFY(!table.moveToBookmark(bea.value()).ok());
        QVERIFY(table.moveToBookmark(cal.value()).ok());
        QVERIFY(table.deleteCurrent().ok());
        QVERIFY(table.movePrevious().ok()); // the one before the deleted record
        QCOMPARE(table.text(QStringLiteral("fname")), QStringLiteral("Ann"));
        QVERIFY(table.moveNext().ok());
        QVERIFY(table.deleteCurrent().ok());
        QVERIFY(table.moveNext().ok()); // the one after the deleted, the last: end of set
        QVERIFY(table.endOfSet());

        QVERIFY(table.refresh().ok());
        QCOMPARE(walk(table, QStringLiteral("fname")), QStringList{QStringLiteral("Ann")});
    }

    void keysAreNeverUsedAgain() {
        RecordSource log;
        QVERIFY(
            log.open(m_databases.copy(QStringLiteral("blank.net")), QStringLiteral("net")).ok());
        for (int check_in = 0; check_in < 2; ++check_in) {
            QVERIFY(log.addNew().ok());
            QVERIFY(log.setField(QStringLiteral("callsign"), QStringLiteral("K1ABC")).ok());
            QVERIFY(log.update().ok());
        }
        const qint64 last = log.bookmark().value();
        QVERIFY(log.deleteCurrent().ok());
        QVERIFY(log.addNew().ok());
        QVERIFY(log.update().ok());
        QVERIFY(log.bookmark().value() > last);
    }

    void editingThroughAViewReachesTheTable_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("sent"); // for the traffic views that select on it
        QTest::newRow("callmast") << "callmast.mdb"
                                  << "qry:state:descending"
                                  << "Callmast"
                                  << "state" << false;
        QTest::newRow("log") << "blank.net"
                             << "qry:net"
                             << "net"
                             << "comment" << false;
        QTest::newRow("in-net traffic") << "nettrfc.mdb"
                                        << "query1"
                                        << "nettraffic"
                                        << "traffic#" << false;
        QTest::newRow("new traffic") << "Traffic.mdb"
                                     << "notsent"
                                     << "trafficpassed"
                                     << "toname" << false;
        QTest::newRow("old traffic") << "Traffic.mdb"
                                     << "qry:old:tostreet:ascending"
                                     << "trafficpassed"
                                     << "tostreet" << true;
    }
    void editingThroughAViewReachesTheTable() {
        QFETCH(QString, file);
        QFETCH(QString, view);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(bool, sent);
        Database database;
        QVERIFY(database.open(m_databases.copy(file)).ok());
        RecordSource throughView;
        QVERIFY(throughView.open(database, view).ok());
        QVERIFY(throughView.addNew().ok());
        QVERIFY(throughView.setField(field, QStringLiteral("it's 50%")).ok());
        if (sent)
            QVERIFY(throughView.setField(QStringLiteral("sent"), true).ok());
        const DatabaseError stored = throughView.update();
        QVERIFY2(stored.ok(), qPrintable(stored.message()));
        const DatabaseResult<RecordSource::Bookmark> key = throughView.bookmark();
        QVERIFY(key.ok());
        QCOMPARE(throughView.text(field), QStringLiteral("it's 50%"));

        RecordSource base;
        QVERIFY(base.open(database, table).ok());
        QCOMPARE(base.recordCount(), 1);
        QCOMPARE(base.bookmark().value(), key.value());
        QCOMPARE(base.text(field), QStringLiteral("it's 50%"));

        QVERIFY(throughView.edit().ok());
        QVERIFY(throughView.setField(field, QStringLiteral("changed")).ok());
        QVERIFY(throughView.update().ok());
        QVERIFY(base.refresh().ok());
        QCOMPARE(base.text(field), QStringLiteral("changed"));

        QVERIFY(throughView.deleteCurrent().ok());
        QVERIFY(base.refresh().ok());
        QCOMPARE(base.recordCount(), 0);
    }

    void aStoredRecordTheViewNoLongerSelectsLeavesTheSet() {
        Database traffic;
        QVERIFY(traffic.open(m_databases.copy(QStringLiteral("Traffic.mdb"))).ok());
        RecordSource unsent;
        QVERIFY(unsent.open(traffic, QStringLiteral("qry:new:precedence:ascending")).ok());
        for (const QString& precedence : {QStringLiteral("Routine"), QStringLiteral("Priority")}) {
            QVERIFY(unsent.addNew().ok());
            QVERIFY(unsent.setField(QStringLiteral("precedence"), precedence).ok());
            QVERIFY(unsent.update().ok());
        }
        QVERIFY(unsent.refresh().ok());
        QCOMPARE(unsent.text(QStringLiteral("precedence")), QStringLiteral("Priority"));
        QVERIFY(unsent.edit().ok());
        QVERIFY(unsent.setField(QStringLiteral("sent"), true).ok());
        QVERIFY(unsent.update().ok());
        QVERIFY(!unsent.hasCurrentRecord());
        QCOMPARE(unsent.recordCount(), 1);
        QVERIFY(unsent.moveNext().ok());
        QCOMPARE(unsent.text(QStringLiteral("precedence")), QStringLiteral("Routine"));

        RecordSource old;
        QVERIFY(old.open(traffic, QStringLiteral("old traffic")).ok());
        QCOMPARE(old.recordCount(), 1);
        QCOMPARE(old.text(QStringLiteral("precedence")), QStringLiteral("Priority"));
    }

    void misuseIsReportedAsAnError() {
        RecordSource source;
        QVERIFY(!source.moveFirst().ok());
        QVERIFY(!source.addNew().ok());
        QVERIFY(!source.field(QStringLiteral("callsign")).ok());
        QVERIFY(source.text(QStringLiteral("callsign")).isEmpty());

        QVERIFY(
            source.open(m_databases.copy(QStringLiteral("blank.net")), QStringLiteral("net")).ok());
        QVERIFY(!source.update().ok());
        QVERIFY(!source.cancelUpdate().ok());
        QVERIFY(!source.setField(QStringLiteral("callsign"), QStringLiteral("W1AW")).ok());
        QVERIFY(source.addNew().ok());
        QVERIFY(!source.setField(QStringLiteral("no such field"), 1).ok());
        QVERIFY(!source.field(QStringLiteral("no such field")).ok());
        QVERIFY(!source.bookmark().ok()); // not stored yet
        QVERIFY(!source.deleteCurrent().ok());
        QVERIFY(source.update().ok());
        QVERIFY(source.edit().ok());
        QVERIFY(!source.setField(QStringLiteral("recno"), 99).ok());
        QVERIFY(!source.findFirst(Criterion::equals(QStringLiteral("nosuch"), "x")).ok());

        Database database = source.database();
        database.close();
        QVERIFY(!source.isOpen());
        QVERIFY(!source.moveFirst().ok());
        QVERIFY(!source.refresh().ok());
        QVERIFY(!source.field(QStringLiteral("callsign")).ok());
        source.close();
        QVERIFY(!source.refresh().ok());
    }

    void transactionsCommitOrRollBack() {
        Database database;
        QVERIFY(database.open(m_databases.copy(QStringLiteral("callmast.mdb"))).ok());
        const QString insert = QStringLiteral("INSERT INTO Callmast (callsign) VALUES (?)");
        QVERIFY(database.beginTransaction().ok());
        QCOMPARE(database.execute(insert, {QStringLiteral("N1ROLL")}).value(), 1);
        QVERIFY(database.rollbackTransaction().ok());
        QVERIFY(database.beginTransaction().ok());
        QVERIFY(database.execute(insert, {QStringLiteral("N1KEEP")}).ok());
        QVERIFY(database.commitTransaction().ok());
        RecordSource table;
        QVERIFY(table.open(database, QStringLiteral("callmast")).ok());
        QCOMPARE(walk(table, QStringLiteral("callsign")), QStringList{QStringLiteral("N1KEEP")});
        QVERIFY(!database.execute(QStringLiteral("INSERT INTO nowhere VALUES (1)")).ok());
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "test_database.moc"
