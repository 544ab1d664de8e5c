/*
 * Tests Database against fresh copies of the shipped databases made by ShippedDatabaseCopies. It
 * covers opening, case-insensitive file and object names, the settings applied on open, identifier
 * quoting and transactions. Most tests call copy first, which removes any earlier copy, so writes
 * made by one test never reach another. Results come back as Result values, checked through ok,
 * value and errorMessage.
 */
#include "shell/Database.h"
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
    // One program folder shared by every test in the class; each copy call puts a fresh file
    // there.
    ShippedDatabaseCopies m_databases;

private slots:
    // Stops the whole run early if the fixture could not find the shipped callmast.mdb.
    void initTestCase() { QVERIFY(m_databases.isValid()); }

    // Rows cover a missing file, plain text, 4096 random bytes, and a valid 16-byte SQLite header
    // (15 characters plus the NUL) followed by those bytes. Seed 7 makes the noise the same on
    // every run.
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
    // After a failed open, the error must name the path, and the file's presence and contents must
    // be unchanged. The entry count shows no other file appeared, so neither a new database nor a
    // journal is left behind.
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

        const Result<Database> database = Database::openFile(path);
        QVERIFY(!database.ok());
        QVERIFY2(database.errorMessage().contains(path), qPrintable(database.errorMessage()));

        QCOMPARE(QFile::exists(path), exists);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), exists ? 1 : 0);
    }

    // The copy is stored as Traffic.mdb but opened as traffic.mdb. path reports the name as stored
    // on disk, a name with an extra suffix matches nothing, and the lookup never creates the
    // lowercase file.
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

    // Each row names a database copy, a name as a caller might write it, the exact spelling stored
    // in that file, and whether the name is a view. Rows include names with colons and with a
    // blank.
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
    // kindOf is called with the upper-cased name, so kind lookup must ignore case just as
    // storedName does.
    void namesResolveInAnyCase() {
        QFETCH(QString, file);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(bool, view);
        Database database;
        QVERIFY(database.open(m_databases.copy(file)).ok());
        QCOMPARE(database.storedName(given), stored);
        QCOMPARE(database.kindOf(given.toUpper()),
                 view ? Database::ObjectKind::View : Database::ObjectKind::Table);
    }

    // Rows hold an absent view name, an empty name, and two strings that are SQL text rather than
    // names.
    void unknownSourceIsAnErrorAndNeverSql_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("absent") << "qry:net:descending";
        QTest::newRow("empty") << "";
        QTest::newRow("injection") << "net\"; DROP TABLE \"net\"; --";
        QTest::newRow("subquery") << "(SELECT * FROM net)";
    }
    // Each name gives kind None and an empty stored name. The final check shows the net table
    // still resolves, so the injection row dropped nothing.
    void unknownSourceIsAnErrorAndNeverSql() {
        QFETCH(QString, name);
        Database database;
        QVERIFY(database.open(m_databases.copy(QStringLiteral("blank.net"))).ok());
        QCOMPARE(database.kindOf(name), Database::ObjectKind::None);
        QVERIFY(database.storedName(name).isEmpty());
        QCOMPARE(database.kindOf(QStringLiteral("net")), Database::ObjectKind::Table);
    }

    // Wraps the name in double quotes and doubles any inner quote: a"b becomes "a""b".
    void quotedNameDoublesInnerQuotes() {
        QCOMPARE(Database::quotedName(QStringLiteral("old traffic")),
                 QStringLiteral("\"old traffic\""));
        QCOMPARE(Database::quotedName(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    }

    // execute returns the affected row count, 1 for a single insert. After the rollback only
    // N1KEEP remains. An insert into a missing table comes back as a failed Result.
    void transactionsCommitOrRollBack() {
        Database database;
        QVERIFY(database.open(m_databases.copy(QStringLiteral("blank.net"))).ok());
        const QString insert = QStringLiteral("INSERT INTO net (callsign) VALUES (?)");
        QVERIFY(database.beginTransaction().ok());
        QCOMPARE(database.execute(insert, {QStringLiteral("N1ROLL")}).value(), 1);
        QVERIFY(database.rollbackTransaction().ok());
        QVERIFY(database.beginTransaction().ok());
        QVERIFY(database.execute(insert, {QStringLiteral("N1KEEP")}).ok());
        QVERIFY(database.commitTransaction().ok());
        QSqlQuery stored(database.connection());
        QVERIFY(stored.exec(QStringLiteral("SELECT callsign FROM net")));
        QStringList callsigns;
        while (stored.next())
            callsigns.append(stored.value(0).toString());
        QCOMPARE(callsigns, QStringList{QStringLiteral("N1KEEP")});
        QVERIFY(!database.execute(QStringLiteral("INSERT INTO nowhere VALUES (1)")).ok());
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "test_database.moc"
