#include "shell/Database.h"
#include "test_database_fixture.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The shipped databases hold every table and view the program opens, with their fields and orders.
namespace {
const QStringList callmastFields = {"ID",
                                    "callsign",
                                    "fname",
                                    "location",
                                    "state",
                                    "comments",
                                    "vhf",
                                    "uhf",
                                    "hf",
                                    "sixmeters",
                                    "twotwenty",
                                    "sixtymeters",
                                    "aprs",
                                    "packet",
                                    "psk31",
                                    "internet",
                                    "emailaddress",
                                    "landline",
                                    "landlinenumber",
                                    "cellphone",
                                    "cellphonenumber",
                                    "pager",
                                    "pagernumber",
                                    "portable",
                                    "mobile",
                                    "base"};
const QStringList radiogramFields = {"messageid",      "originmessagenumber",
                                     "precedence",     "handling",
                                     "sendingstation", "originsation",
                                     "originplace",    "origintime",
                                     "origindate",     "toname",
                                     "tostreet",       "tocity",
                                     "tostate",        "tozip",
                                     "tophone",        "messagetext",
                                     "signature",      "recdate",
                                     "rectime",        "sent",
                                     "sentdate",       "senttime",
                                     "sentvia",        "sentto",
                                     "check"};
const QStringList netFields = {"recno",   "callsign", "name",      "location", "state",
                               "logtime", "logdate",  "emergency", "priority", "traffic",
                               "welfare", "informal", "inout",     "out",      "qrp",
                               "mobile",  "mm",       "comment",   "hadturn",  "spare5"};
const QStringList shelterFields = {
    "ID",        "Tactical", "location",       "address1",     "address2",  "city",
    "state",     "zip",      "phonenumber",    "emailaddress", "ipaddress", "showers",
    "food",      "beds",     "bednumbers",     "lat",          "lon",       "height",
    "phone",     "internet", "emergencypower", "vhf",          "uhf",       "hf",
    "sixmeters", "twotwent", "sixtymeters",    "psk31",        "packet"};
const QStringList inNetTrafficFields = {"ID",       "callsignfrom", "traffic#",
                                        "goingto",  "priority",     "priority#",
                                        "station#", "passedto",     "passed"};

// Sort keys of the new (unsent) and old (sent) traffic views, with the field each sorts by.
const QList<QPair<QString, QString>> newTrafficKeys = {{"messagenumber", "originmessagenumber"},
                                                       {"precedence", "precedence"},
                                                       {"handling", "handling"},
                                                       {"recfrom", "sendingstation"},
                                                       {"recdate", "recdate"},
                                                       {"rectime", "rectime"},
                                                       {"origintime", "origintime"},
                                                       {"origindate", "origindate"},
                                                       {"destname", "toname"},
                                                       {"destcity", "tocity"},
                                                       {"deststate", "tostate"},
                                                       {"destzip", "tozip"}};
const QList<QPair<QString, QString>> oldTrafficKeys = {{"originmessage", "originmessagenumber"},
                                                       {"precedence", "precedence"},
                                                       {"handling", "handling"},
                                                       {"rectime", "rectime"},
                                                       {"recdate", "recdate"},
                                                       {"sendstation", "sendingstation"},
                                                       {"originstation", "originsation"},
                                                       {"originplace", "originplace"},
                                                       {"origintime", "origintime"},
                                                       {"origindate", "origindate"},
                                                       {"toname", "toname"},
                                                       {"tostreet", "tostreet"},
                                                       {"tocity", "tocity"},
                                                       {"tostate", "tostate"},
                                                       {"tozip", "tozip"},
                                                       {"tophone", "tophone"},
                                                       {"sentdate", "sentdate"},
                                                       {"senttime", "senttime"},
                                                       {"sentvia", "sentvia"},
                                                       {"sentto", "sentto"}};
const QStringList callmastSortFields = {"callsign", "fname", "location", "state"};
const QStringList directions = {"ascending", "descending"};
} // namespace

class SchemaTest : public QObject {
    Q_OBJECT

private:
    ShippedDatabaseCopies m_databases;

    static void insertRow(Database& database, const QString& table, const QString& field,
                          const QString& value, bool sent) {
        const bool radiogram = table == QLatin1String("trafficpassed");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?%4)")
                                .arg(Database::quotedName(table), Database::quotedName(field),
                                     radiogram ? QStringLiteral(", sent") : QString(),
                                     radiogram ? QStringLiteral(", ?") : QString());
        const Result<int> inserted =
            database.execute(sql, radiogram ? QVariantList{value, int(sent)} : QVariantList{value});
        QVERIFY2(inserted.ok(), qPrintable(inserted.errorMessage()));
    }

    static QStringList column(const Database& database, const QString& source,
                              const QString& field) {
        QSqlQuery query(database.connection());
        QStringList values;
        if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                            .arg(Database::quotedName(field), Database::quotedName(source))))
            return {QStringLiteral("failed: ") + query.lastQuery()};
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }

private slots:
    void initTestCase() { QVERIFY(m_databases.isValid()); }

    void everySourceExistsWithItsFields_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("view");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("Callmast") << "callmast.mdb"
                                  << "Callmast" << false << callmastFields;
        for (const QString& field : callmastSortFields) {
            for (const QString& direction : directions) {
                const QString name = QStringLiteral("qry:%1:%2").arg(field, direction);
                QTest::newRow(qPrintable(name)) << "callmast.mdb" << name << true << callmastFields;
            }
        }
        QTest::newRow("trafficpassed") << "Traffic.mdb"
                                       << "trafficpassed" << false << radiogramFields;
        QTest::newRow("notsent") << "Traffic.mdb"
                                 << "notsent" << true << radiogramFields;
        QTest::newRow("old traffic") << "Traffic.mdb"
                                     << "old traffic" << true << radiogramFields;
        for (const auto& [prefix, keys] : {qMakePair(QStringLiteral("qry:new"), newTrafficKeys),
                                           qMakePair(QStringLiteral("qry:old"), oldTrafficKeys)}) {
            for (const auto& key : keys) {
                for (const QString& direction : directions) {
                    const QString name =
                        QStringLiteral("%1:%2:%3").arg(prefix, key.first, direction);
                    QTest::newRow(qPrintable(name))
                        << "Traffic.mdb" << name << true << radiogramFields;
                }
            }
        }
        QTest::newRow("net") << "blank.net"
                             << "net" << false << netFields;
        QTest::newRow("qry:net") << "blank.net"
                                 << "qry:net" << true << netFields;
        QTest::newRow("shelters") << "blank.net"
                                  << "shelters" << false << shelterFields;
        QTest::newRow("query1") << "nettrfc.mdb"
                                << "query1" << true << inNetTrafficFields;
    }
    void everySourceExistsWithItsFields() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(bool, view);
        QFETCH(QStringList, fields);
        Database database;
        QVERIFY(database.open(m_databases.copy(file)).ok());
        QCOMPARE(database.storedName(name), name);
        QCOMPARE(database.kindOf(name),
                 view ? Database::ObjectKind::View : Database::ObjectKind::Table);
        const QSqlRecord record = database.connection().record(name);
        QStringList found;
        for (int field = 0; field < record.count(); ++field)
            found.append(record.fieldName(field));
        QCOMPARE(found, fields);
        QCOMPARE(column(database, name, fields.first()), QStringList());
    }

    void sortedViewsKeepTheirOrder_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        // Unsent rows get bravo, alpha, Charlie; sent rows delta, Echo, able (in that order).
        const QStringList unsentAscending = {"alpha", "bravo", "Charlie"};
        const QStringList sentAscending = {"able", "delta", "Echo"};
        auto reversed = [](QStringList list) {
            std::reverse(list.begin(), list.end());
            return list;
        };
        for (const QString& field : callmastSortFields) {
            for (const QString& direction : directions) {
                const QString name = QStringLiteral("qry:%1:%2").arg(field, direction);
                QTest::newRow(qPrintable(name))
                    << "callmast.mdb"
                    << "Callmast" << name << field
                    << (direction == QLatin1String("ascending") ? unsentAscending
                                                                : reversed(unsentAscending));
            }
        }
        for (const auto& [prefix, keys, ascending] :
             {std::tuple{QStringLiteral("qry:new"), newTrafficKeys, unsentAscending},
              std::tuple{QStringLiteral("qry:old"), oldTrafficKeys, sentAscending}}) {
            for (const auto& key : keys) {
                for (const QString& direction : directions) {
                    const QString name =
                        QStringLiteral("%1:%2:%3").arg(prefix, key.first, direction);
                    QTest::newRow(qPrintable(name))
                        << "Traffic.mdb"
                        << "trafficpassed" << name << key.second
                        << (direction == QLatin1String("ascending") ? ascending
                                                                    : reversed(ascending));
                }
            }
        }
        QTest::newRow("notsent in entry order")
            << "Traffic.mdb"
            << "trafficpassed"
            << "notsent"
            << "toname" << QStringList{"bravo", "alpha", "Charlie"};
        QTest::newRow("old traffic in entry order")
            << "Traffic.mdb"
            << "trafficpassed"
            << "old traffic"
            << "toname" << QStringList{"delta", "Echo", "able"};
        QTest::newRow("query1 in entry order")
            << "nettrfc.mdb"
            << "nettraffic"
            << "query1"
            << "callsignfrom" << QStringList{"bravo", "alpha", "Charlie"};
    }
    void sortedViewsKeepTheirOrder() {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, view);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        Database database;
        QVERIFY(database.open(m_databases.copy(file)).ok());
        const QStringList unsent = {"bravo", "alpha", "Charlie"};
        const QStringList sent = {"delta", "Echo", "able"};
        for (int row = 0; row < 3; ++row) {
            insertRow(database, table, field, unsent.at(row), false);
            if (table == QLatin1String("trafficpassed"))
                insertRow(database, table, field, sent.at(row), true);
        }
        QCOMPARE(column(database, view, field), expected);
    }

    void netLogViewListsCheckInsByRecordNumber() {
        Database database;
        QVERIFY(database.open(m_databases.copy(QStringLiteral("blank.net"))).ok());
        for (const int recno : {30, 10, 20})
            QVERIFY(database
                        .execute(QStringLiteral("INSERT INTO net (recno, callsign) VALUES (?, ?)"),
                                 {recno, QStringLiteral("K%1").arg(recno)})
                        .ok());
        QCOMPARE(column(database, QStringLiteral("qry:net"), QStringLiteral("callsign")),
                 QStringList({"K10", "K20", "K30"}));
    }

    void fieldsLeftUnsetTakeTheirDefaults_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("yesNoField");
        QTest::addColumn<QString>("textField");
        QTest::newRow("net") << "blank.net"
                             << "net"
                             << "out"
                             << "comment";
        QTest::newRow("shelters") << "blank.net"
                                  << "shelters"
                                  << "packet"
                                  << "Tactical";
        QTest::newRow("radiogram via view") << "Traffic.mdb"
                                            << "qry:new:destzip:descending"
                                            << "sent"
                                            << "messagetext";
        QTest::newRow("in-net traffic via view") << "nettrfc.mdb"
                                                 << "query1"
                                                 << "passed"
                                                 << "passedto";
    }
    void fieldsLeftUnsetTakeTheirDefaults() {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, yesNoField);
        QFETCH(QString, textField);
        Database database;
        QVERIFY(database.open(m_databases.copy(file)).ok());
        const Result<int> inserted = database.execute(
            QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Database::quotedName(source)));
        QVERIFY2(inserted.ok(), qPrintable(inserted.errorMessage()));
        QSqlQuery stored(database.connection());
        QVERIFY(
            stored.exec(QStringLiteral("SELECT %1, %2 FROM %3")
                            .arg(Database::quotedName(yesNoField), Database::quotedName(textField),
                                 Database::quotedName(source))));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0), QVariant(qlonglong(0)));
        QCOMPARE(stored.value(1), QVariant(QString()));
        QVERIFY(!stored.value(1).isNull());
    }

    void callSignLookUpUsesACaseInsensitiveIndex() {
        Database database;
        QVERIFY(database.open(m_databases.copy(QStringLiteral("callmast.mdb"))).ok());
        QSqlQuery plan(database.connection());
        QVERIFY(plan.exec(QStringLiteral(
            "EXPLAIN QUERY PLAN SELECT * FROM callmast WHERE callsign = 'w1aw' COLLATE NOCASE")));
        QString steps;
        while (plan.next())
            steps += plan.value(3).toString();
        QVERIFY2(steps.contains(QLatin1String("USING INDEX")), qPrintable(steps));
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "test_schema.moc"
