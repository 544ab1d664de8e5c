/*
 * Tests that SharedNetCopy turns a net on a private test server into a folder of database and text
 * files, and uploads such a folder as a new server net. Each test joins a net through the fixture
 * and writes to it through the returned store. It then calls toFolder or toServer and checks the
 * files it wrote or the net it made. The fixture and the temporary folder tree are made once in
 * initTestCase and are shared by every test, so each test gives its nets a name of its own.
 */
#include "SharedNetServerFixture.h"
#include "sharednet/SharedNetCopy.h"
#include "shell/Database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// "Copy to folder" and "Copy to server" against a private server: a shared net becomes an
// ordinary net folder and back, with its numbers, options, lists and comments.
class SharedNetCopyTest : public QObject {
    Q_OBJECT

private:
    // One server for all tests: nets made by one test stay listed for the next, which is why the
    // name checks later rely on names already used earlier in the same test.
    SharedNetServerFixture m_fixture;
    // Parent folders for the copies; "a" and "b" are made in initTestCase, and the other tests
    // make their own subfolders on demand.
    QTemporaryDir m_folders;
    // Folder of shipped blank databases that toFolder copies from; it is read when the test object
    // is built, so the variable must be set before the test starts.
    QString m_templates =
        qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") + QStringLiteral("/dbfiles");

    // Reads every row of a view and joins each row's fields with '|'. A row 1, N2TEST, Pat, empty,
    // empty becomes "1|N2TEST|Pat||". An open or query failure comes back as a single item holding
    // the reason, so a QCOMPARE prints it instead of crashing.
    static QStringList rowsOf(const QString& path, const QString& view) {
        Result<Database> opened = Database::openFile(path);
        if (!opened) {
            return {opened.errorMessage()};
        }
        Database database = std::move(opened).value();
        QSqlQuery query(database.connection());
        QStringList rows;
        // The name is quoted because views such as "qry:net" contain a colon.
        if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(Database::quotedName(view)))) {
            return {QStringLiteral("unreadable")};
        }
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i) {
                values << query.value(i).toString();
            }
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Returns "missing" when the file cannot be opened, so an absent file does not compare equal
    // to an empty one.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }

private slots:
    // prepare returns an empty string on success and the reason otherwise.
    void initTestCase() {
        const QString problem = m_fixture.prepare();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(m_folders.isValid());
        // The first copy and its round trip go to different parents so the two net folders can sit
        // side by side and be compared.
        QVERIFY(QDir(m_folders.path()).mkpath(QStringLiteral("a")));
        QVERIFY(QDir(m_folders.path()).mkpath(QStringLiteral("b")));
    }

    void sharedNetGoesToAFolderAndBackUnchanged() {
        const qint64 net = m_fixture.createNet(QStringLiteral("Drill"));
        auto ncs = m_fixture.join(net, QStringLiteral("N1NCS"), QStringLiteral("ncs"));
        QVERIFY(ncs.store);
        ServerNetStore& store = *ncs.store;
        QVERIFY(store.setUsesUtc(true));
        QVERIFY(store.setFrequency(QStringLiteral("146.520")));
        QVERIFY(store.setNetComment(QStringLiteral("Flood drill")));
        QVERIFY(store.appendNetControl({QStringLiteral("N1NCS"), QStringLiteral("19:00:00")}));
        QVERIFY(store.appendNetControl({QStringLiteral("K1NEW"), QStringLiteral("19:30:00")}));
        QVERIFY(store.appendStartEndLine(QStringLiteral("Start: 12/13/2026  7:00:00 PM")));
        QVERIFY(store.appendStartEndLine(QStringLiteral("End: 12/13/2026  8:00:00 PM")));
        // First check-in, so it is recno 1; the field map uses the server's column names.
        QVERIFY(store.addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N2TEST")},
                                  {QStringLiteral("name"), QStringLiteral("Pat")},
                                  {QStringLiteral("logtime"), QStringLiteral("19:02:03")},
                                  {QStringLiteral("emergency"), true}}));
        QVERIFY(store.addCheckIn({{QStringLiteral("callsign"), QStringLiteral("W1AW/M")},
                                  {QStringLiteral("inout"), true},
                                  {QStringLiteral("out"), true}}));
        // Targets the second check-in (W1AW/M) by its recno.
        QVERIFY(
            store.setCheckInField(2, QStringLiteral("comment"), QStringLiteral("mobile relay")));
        QVERIFY(store.addTraffic({{QStringLiteral("callsignfrom"), QStringLiteral("N2TEST")},
                                  {QStringLiteral("traffic#"), QStringLiteral("2")},
                                  {QStringLiteral("priority"), QStringLiteral("Routine")},
                                  {QStringLiteral("passed"), true}}));
        QVERIFY(store.setStationComment(QStringLiteral("W1AW/M"), QStringLiteral("on I-95")));
        // N0GONE becomes recno 3 and is deleted at once, with the text that must end up in
        // deleted.log.
        QVERIFY(store.addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N0GONE")}}));
        QVERIFY(store.deleteCheckIn(3, QStringLiteral("12/13/2026 19:40 deleted N0GONE")));
        QVERIFY(store.setLocked(true));

        const Result<QString> first =
            SharedNetCopy::toFolder(store, m_folders.filePath(QStringLiteral("a")), m_templates);
        QVERIFY2(first.ok(), qPrintable(first.errorMessage()));
        const QDir folder(first.value());
        const QStringList log =
            rowsOf(folder.filePath(QStringLiteral("net.mdb")), QStringLiteral("qry:net"));
        // Two rows, not three: the deleted recno 3 is not in the folder's log.
        QCOMPARE(log.size(), 2);
        // The row starts with recno, callsign and name, then two empty fields, then the log time.
        QVERIFY2(log.at(0).startsWith(QLatin1String("1|N2TEST|Pat|||19:02:03|")),
                 qPrintable(log.at(0)));
        QVERIFY2(log.at(1).contains(QLatin1String("|mobile relay|")), qPrintable(log.at(1)));
        // The single traffic row that was added, with passed written as 1.
        QCOMPARE(rowsOf(folder.filePath(QStringLiteral("nettrfc.mdb")), QStringLiteral("query1")),
                 QStringList{QStringLiteral("1|N2TEST|2||Routine||||1")});
        QCOMPARE(bytesOf(folder.filePath(QStringLiteral("net.inf"))).left(1), QByteArray("1"));
        // The frequency is written with a CRLF line ending, and nothing else is in the file.
        QCOMPARE(bytesOf(folder.filePath(QStringLiteral("freq.inf"))), QByteArray("146.520\r\n"));
        QCOMPARE(bytesOf(folder.filePath(QStringLiteral("deleted.log"))),
                 QByteArray("12/13/2026 19:40 deleted N0GONE\r\n"));
        // Only the size is checked: three records of 128 bytes.
        QCOMPARE(bytesOf(folder.filePath(QStringLiteral("ncs.net"))).size(), 3 * 128);

        // Up to the server as a new net and down again: every small file the same bytes.
        const Result<qint64> uploaded = SharedNetCopy::toServer(
            *ncs.connection, store.position(), first.value(), QStringLiteral("Drill copy"));
        // The upload uses the position and connection of the ncs store and a new net name; it
        // returns the new net's id.
        QVERIFY2(uploaded.ok(), qPrintable(uploaded.errorMessage()));
        auto copy =
            m_fixture.join(uploaded.value(), QStringLiteral("N1NCS"), QStringLiteral("ncs"));
        QVERIFY(copy.store);
        // The copy keeps recnos 1 and 2; the deleted recno 3 does not come back.
        QCOMPARE(copy.store->checkIns().keys(), (QList<qint64>{1, 2}));
        const Result<QString> second = SharedNetCopy::toFolder(
            *copy.store, m_folders.filePath(QStringLiteral("b")), m_templates);
        QVERIFY2(second.ok(), qPrintable(second.errorMessage()));
        // File names are compared sorted, so the second folder must hold exactly the same set.
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        QCOMPARE(QDir(second.value()).entryList(QDir::Files, QDir::Name), files);
        for (const QString& file : files) {
            // Databases are compared by their rows, not by raw bytes; every other file must match
            // byte for byte.
            if (file.endsWith(QLatin1String(".mdb"))) {
                QCOMPARE(rowsOf(QDir(second.value()).filePath(file),
                                file == QLatin1String("net.mdb") ? QStringLiteral("qry:net")
                                                                 : QStringLiteral("query1")),
                         rowsOf(folder.filePath(file), file == QLatin1String("net.mdb")
                                                           ? QStringLiteral("qry:net")
                                                           : QStringLiteral("query1")));
            } else {
                QVERIFY2(bytesOf(QDir(second.value()).filePath(file)) ==
                             bytesOf(folder.filePath(file)),
                         qPrintable(file));
            }
        }
        // The next check-in of the uploaded net follows the copied ones.
        QCOMPARE(copy.store->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("K1ABC")}})
                     .valueOr(0),
                 3);

        // A name already on the server, or a folder that exists, leaves nothing half made.
        QVERIFY(!SharedNetCopy::toServer(*ncs.connection, store.position(), first.value(),
                                         QStringLiteral("Drill copy"))
                     .ok());
        // "a" already holds the folder from the first copy, so the same copy into it must fail.
        QVERIFY(
            !SharedNetCopy::toFolder(store, m_folders.filePath(QStringLiteral("a")), m_templates)
                 .ok());
    }

    // A net folder without an in-net traffic list is still a net; one whose list is damaged is
    // not uploaded without it.
    void aFolderGoesUpOnlyWithAReadableTrafficList_data() {
        // An empty byte array means the traffic list is removed and not written again.
        QTest::addColumn<QByteArray>("trafficList");
        QTest::addColumn<bool>("uploaded");
        QTest::newRow("no list") << QByteArray() << true;
        // Text that is not a database makes the list unreadable, and the upload must fail.
        QTest::newRow("damaged list") << QByteArray("not a database at all") << false;
    }
    void aFolderGoesUpOnlyWithAReadableTrafficList() {
        QFETCH(QByteArray, trafficList);
        QFETCH(bool, uploaded);
        // The data tag makes the net names differ between rows, so the second row's createNet and
        // upload names do not collide with the first.
        const QString name = QStringLiteral("Traffic %1").arg(QTest::currentDataTag());
        auto ncs = m_fixture.join(m_fixture.createNet(name), QStringLiteral("N1NCS"),
                                  QStringLiteral("ncs"));
        QVERIFY(ncs.store);
        QVERIFY(ncs.store->addCheckIn({{QStringLiteral("callsign"), QStringLiteral("N2TEST")}}));
        // Both rows share this parent; their net folders differ because their net names differ.
        const QString parent = m_folders.filePath(QStringLiteral("traffic"));
        QVERIFY(QDir().mkpath(parent));
        const Result<QString> folder = SharedNetCopy::toFolder(*ncs.store, parent, m_templates);
        QVERIFY2(folder.ok(), qPrintable(folder.errorMessage()));
        const QString listPath = QDir(folder.value()).filePath(QStringLiteral("nettrfc.mdb"));
        // The shipped list is removed first; only the damaged row writes new bytes in its place.
        QVERIFY(QFile::remove(listPath));
        if (!trafficList.isEmpty()) {
            QFile list(listPath);
            QVERIFY(list.open(QIODevice::WriteOnly));
            QCOMPARE(list.write(trafficList), trafficList.size());
        }

        const Result<qint64> copy = SharedNetCopy::toServer(
            *ncs.connection, ncs.store->position(), folder.value(), name + QStringLiteral(" up"));
        // The upload must succeed or fail exactly as the row expects.
        QCOMPARE(copy.ok(), uploaded);
        if (!uploaded) {
            // The failure must name the file that could not be read.
            QVERIFY2(copy.errorMessage().contains(QLatin1String("nettrfc.mdb")),
                     qPrintable(copy.errorMessage()));
            return;
        }
        auto up = m_fixture.join(copy.value(), QStringLiteral("N1NCS"), QStringLiteral("ncs"));
        QVERIFY(up.store);
        // The one check-in arrives as recno 1, and the missing list leaves the traffic empty.
        QCOMPARE(up.store->checkIns().keys(), (QList<qint64>{1}));
        QVERIFY(up.store->traffic().isEmpty());
    }

    // The operator stops a copy part way: nothing is left, neither a folder nor a net.
    void aStoppedCopyLeavesNothing() {
        const qint64 net = m_fixture.createNet(QStringLiteral("Long net"));
        auto logger = m_fixture.join(net, QStringLiteral("K1LOG"), QStringLiteral("logger"));
        QVERIFY(logger.store);
        QList<QVariantMap> rows;
        // Sixty check-ins so the copy reports its progress more than once.
        for (int i = 0; i < 60; ++i) {
            rows.append({{QStringLiteral("callsign"), QStringLiteral("K%1LN").arg(i)}});
        }
        QVERIFY(logger.store->addCheckIns(rows));
        // Polls until the store shows all 60 rows before copying starts.
        QTRY_COMPARE(logger.store->checkIns().size(), rows.size());
        QList<qint64> seen;
        // Returns whether to go on. With total 60, it goes on at 25 (25 < 30) and stops at 50, so
        // the copy ends after its second report; both calls are recorded in seen.
        const auto stopAtHalf = [&seen](qint64 done, qint64 total) {
            seen << done;
            return done < total / 2;
        };
        const QString parent = m_folders.filePath(QStringLiteral("stopped"));
        QVERIFY(QDir().mkpath(parent));
        const Result<QString> folder =
            SharedNetCopy::toFolder(*logger.store, parent, m_templates, stopAtHalf);
        QVERIFY2(folder.errorMessage().contains(QLatin1String("copy was stopped")),
                 qPrintable(folder.errorMessage()));
        // The part-made net folder has been removed, leaving the parent empty.
        QVERIFY(QDir(parent).isEmpty());
        QCOMPARE(seen, (QList<qint64>{25, 50}));

        // A full copy into the same parent now succeeds, so nothing left by the stopped copy is in
        // its way.
        const Result<QString> whole = SharedNetCopy::toFolder(*logger.store, parent, m_templates);
        QVERIFY2(whole.ok(), qPrintable(whole.errorMessage()));
        // Nets counted before the stopped upload, to show afterwards that no partial net was left
        // on the server.
        const Result<QList<ServerNetStore::NetSummary>> before =
            ServerNetStore::listNets(*logger.connection);
        QVERIFY2(before.ok(), qPrintable(before.errorMessage()));
        // Cleared so that only the upload's progress reports are checked.
        seen.clear();
        const Result<qint64> uploaded =
            SharedNetCopy::toServer(*logger.connection, logger.store->position(), whole.value(),
                                    QStringLiteral("Stopped"), stopAtHalf);
        QVERIFY2(uploaded.errorMessage().contains(QLatin1String("copy was stopped")),
                 qPrintable(uploaded.errorMessage()));
        QCOMPARE(seen, (QList<qint64>{25, 50}));
        const Result<QList<ServerNetStore::NetSummary>> after =
            ServerNetStore::listNets(*logger.connection);
        QVERIFY2(after.ok(), qPrintable(after.errorMessage()));
        QCOMPARE(after.value().size(), before.value().size());
    }
};

QTEST_GUILESS_MAIN(SharedNetCopyTest)
#include "test_shared_net_copy.moc"
