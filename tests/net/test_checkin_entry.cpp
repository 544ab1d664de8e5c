#include "CheckInFixture.h"
#include "net/CallsignMatchModel.h"
#include "net/CheckInEntry.h"
#include "net/CheckInRefusal.h"

#include <QtTest>

Q_DECLARE_METATYPE(TrafficRow)
Q_DECLARE_METATYPE(NetSession::State)

namespace {
TrafficRow row(const QString& count, const QString& destination, const QString& precedence) {
    return TrafficRow{count, destination, precedence};
}

// The yes/no fields of a check-in as the letters of the options that set them.
QString flagLetters(const QVariantMap& record) {
    QString letters;
    const QList<std::pair<QString, QChar>> fields = {
        {QStringLiteral("emergency"), 'E'}, {QStringLiteral("priority"), 'P'},
        {QStringLiteral("traffic"), 'R'},   {QStringLiteral("welfare"), 'W'},
        {QStringLiteral("informal"), 'I'},  {QStringLiteral("inout"), 'O'},
        {QStringLiteral("out"), 'o'},       {QStringLiteral("qrp"), 'T'},
        {QStringLiteral("mobile"), 'M'},    {QStringLiteral("mm"), 'F'}};
    for (const auto& [field, letter] : fields) {
        if (record.value(field).toInt() != 0) {
            letters += letter;
        }
    }
    return letters;
}
} // namespace

class CheckInEntryTest : public QObject {
    Q_OBJECT

private slots:

    void optionLettersAndTrafficRowsSetTheFlags_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("rowOnePrecedence");
        QTest::addColumn<QString>("rowOneCount");
        QTest::addColumn<QString>("expectedFlags");
        QTest::addColumn<QString>("expectedKindCode");

        QTest::newRow("lower-case p and m") << "pm"
                                            << ""
                                            << ""
                                            << "PM"
                                            << "";
        QTest::newRow("T, M and F: portable wins") << "TMF"
                                                   << "R"
                                                   << "1"
                                                   << "RTMF"
                                                   << "1";
        QTest::newRow("M and F: mobile wins") << "fm"
                                              << "R"
                                              << "1"
                                              << "RMF"
                                              << "2";
        QTest::newRow("F alone") << "F"
                                 << "R"
                                 << "1"
                                 << "RF"
                                 << "3";
        QTest::newRow("in and out sets out too") << "O"
                                                 << ""
                                                 << ""
                                                 << "Oo"
                                                 << "";
        QTest::newRow("every letter, others ignored") << "e-p r.w?i"
                                                      << ""
                                                      << ""
                                                      << "EPRWI"
                                                      << "";
        QTest::newRow("count 0 still sets the flag") << ""
                                                     << "W"
                                                     << "0"
                                                     << "W"
                                                     << "";
        QTest::newRow("non-numeric count still sets the flag") << ""
                                                               << "E"
                                                               << "abc"
                                                               << "E"
                                                               << "";
    }
    void optionLettersAndTrafficRowsSetTheFlags() {
        QFETCH(QString, options);
        QFETCH(QString, rowOnePrecedence);
        QFETCH(QString, rowOneCount);
        QFETCH(QString, expectedFlags);
        QFETCH(QString, expectedKindCode);
        CheckInFixture fixture;
        CheckInEntry entry(fixture.store(), fixture.masterStore);

        CheckInForm form;
        form.callsign = QStringLiteral("n2test");
        form.options = options;
        form.trafficRows[0] = row(rowOneCount, QStringLiteral("BOSTON"), rowOnePrecedence);
        QVERIFY(entry.addRecord(form).ok());

        const auto logged =
            CheckInFixture::rows(fixture.netLog, QStringLiteral("SELECT * FROM net"));
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged[0].value("callsign").toString(), QStringLiteral("N2TEST"));
        QCOMPARE(flagLetters(logged[0]), expectedFlags);
        const auto traffic =
            CheckInFixture::rows(fixture.inNetTraffic, QStringLiteral("SELECT * FROM query1"));
        QCOMPARE(traffic.size(), rowOneCount.toInt() > 0 ? 1 : 0);
        if (!traffic.isEmpty()) {
            QCOMPARE(traffic[0].value("station#").toString(), expectedKindCode);
        }
    }

    void announcedTrafficIsListed_data() {
        QTest::addColumn<QList<TrafficRow>>("rows");
        QTest::addColumn<QString>("options");
        // callsignfrom|traffic#|goingto|priority|priority#|station# per stored record
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("two routine for Boston")
            << QList{row("2", "BOSTON", "R")} << "" << QStringList{"W1AW|2|BOSTON|Routine|4|"};
        QTest::newRow("each precedence word and rank")
            << QList{row("1", "A", "E"), row("1", "B", "P"), row("1", "C", "W"), row("1", "D", "R")}
            << ""
            << QStringList{"W1AW|1|A|EMERGENCY|1|", "W1AW|1|B|Priority|2|", "W1AW|1|C|Welfare|3|",
                           "W1AW|1|D|Routine|4|"};
        QTest::newRow("count 0 and non-numeric count are not stored")
            << QList{row("0", "X", "R"), row("abc", "Y", "W"), row("3", "Z", "P")} << ""
            << QStringList{"W1AW|3|Z|Priority|2|"};
        QTest::newRow("leading number counts, text kept as typed")
            << QList{row(" 2 msgs", "NYC", "R")} << ""
            << QStringList{"W1AW| 2 msgs|NYC|Routine|4|"};
        QTest::newRow("a count alone is no traffic")
            << QList{row("1", "", " "), row("1", "", "R"), row("1", "NYC", " ")} << ""
            << QStringList{"W1AW|1||Routine|4|", "W1AW|1|NYC|||"};
        QTest::newRow("blank precedence stores empty word and rank")
            << QList{row("4", "ALBANY", " ")} << "" << QStringList{"W1AW|4|ALBANY|||"};
        QTest::newRow("two rows, one station kind")
            << QList{row("1", "A", "R"), row("2", "B", "W")} << "m"
            << QStringList{"W1AW|1|A|Routine|4|2", "W1AW|2|B|Welfare|3|2"};
        QTest::newRow("row six is stored too")
            << QList{row("", "", ""), row("", "", ""), row("", "", ""),
                     row("", "", ""), row("", "", ""), row("5", "END", "E")}
            << "T" << QStringList{"W1AW|5|END|EMERGENCY|1|1"};
    }
    void announcedTrafficIsListed() {
        QFETCH(QList<TrafficRow>, rows);
        QFETCH(QString, options);
        QFETCH(QStringList, expected);
        CheckInFixture fixture;
        CheckInEntry entry(fixture.store(), fixture.masterStore);

        CheckInForm form;
        form.callsign = QStringLiteral("w1aw");
        form.options = options;
        std::copy(rows.begin(), rows.end(), form.trafficRows.begin());
        const CheckInEntry::Outcome outcome = entry.addRecord(form);
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.trafficRecordsAdded, expected.size());

        QStringList stored;
        for (const QVariantMap& record : CheckInFixture::rows(
                 fixture.inNetTraffic,
                 QStringLiteral("SELECT callsignfrom, \"traffic#\", goingto, priority, "
                                "\"priority#\", \"station#\" FROM query1"))) {
            QStringList fields;
            for (const char* name :
                 {"callsignfrom", "traffic#", "goingto", "priority", "priority#", "station#"}) {
                fields << record.value(QString::fromLatin1(name)).toString();
            }
            stored << fields.join(QLatin1Char('|'));
        }
        QCOMPARE(stored, expected);
        for (const TrafficRow& left : form.trafficRows) {
            QVERIFY(left.count.isEmpty() && left.destination.isEmpty() &&
                    left.precedenceLetter.isEmpty());
        }
    }

    void unknownStationJoinsMasterAndIsFilledInNextTime() {
        CheckInFixture fixture;
        QVERIFY(fixture.masterStore->loadIndex().ok());
        CheckInEntry entry(fixture.store(), fixture.masterStore);

        CheckInForm first;
        first.callsign = QStringLiteral("k1new");
        first.name = QStringLiteral("Pat");
        first.location = QStringLiteral("Springfield");
        first.state = QStringLiteral("MA");
        first.nameEdited = 1;
        const CheckInEntry::Outcome added = entry.addRecord(first);
        QVERIFY(added.ok());
        QVERIFY(added.masterStationAdded);
        QCOMPARE(fixture.masterStore->callsignsContaining("1NE").value(), QStringList{"K1NEW"});
        QCOMPARE(first.nameEdited, qint16(0));
        QVERIFY(first.callsign.isEmpty() && first.name.isEmpty());

        CheckInForm second; // the path of a check-in from elsewhere: call sign only
        second.callsign = QStringLiteral("K1NEW");
        const CheckInEntry::Outcome again = entry.addRecord(second);
        QVERIFY(again.ok());
        QVERIFY(!again.masterStationAdded);

        const auto master = CheckInFixture::rows(
            fixture.master, QStringLiteral("SELECT * FROM Callmast WHERE callsign = 'K1NEW'"));
        QCOMPARE(master.size(), 1);
        QCOMPARE(master[0].value("fname").toString(), QStringLiteral("Pat"));
        const auto logged = CheckInFixture::rows(
            fixture.netLog, QStringLiteral("SELECT recno, name, location, state FROM net"));
        QCOMPARE(logged.size(), 2);
        QVERIFY(logged[0].value("recno") != logged[1].value("recno"));
        QCOMPARE(logged[1].value("name").toString(), QStringLiteral("Pat"));
        QCOMPARE(logged[1].value("location").toString(), QStringLiteral("Springfield"));
        QCOMPARE(logged[1].value("state").toString(), QStringLiteral("MA"));
    }

    void knownStationKeepsEditedNameAndMasterStaysUnchanged_data() {
        QTest::addColumn<qint16>("nameEdited");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("not edited: master values") << qint16(0) << "Robin";
        QTest::newRow("edited: typed values") << qint16(1) << "Bob";
    }
    void knownStationKeepsEditedNameAndMasterStaysUnchanged() {
        QFETCH(qint16, nameEdited);
        QFETCH(QString, expectedName);
        CheckInFixture fixture;
        fixture.addMaster("N2TEST", "Robin", "Millhaven", "NH", "net regular");
        CheckInEntry entry(fixture.store(), fixture.masterStore);

        CheckInForm form;
        form.callsign = QStringLiteral("N2TEST");
        form.name = QStringLiteral("Bob");
        form.masterComment = QStringLiteral("net regular");
        form.nameEdited = nameEdited;
        QVERIFY(entry.addRecord(form).ok());

        const auto logged = CheckInFixture::rows(
            fixture.netLog, QStringLiteral("SELECT name, spare5, logtime FROM net"));
        QCOMPARE(logged[0].value("name").toString(), expectedName);
        QCOMPARE(logged[0].value("spare5").toString(), QStringLiteral("net regular"));
        const auto master =
            CheckInFixture::rows(fixture.master, QStringLiteral("SELECT fname FROM Callmast"));
        QCOMPARE(master.size(), 1);
        QCOMPARE(master[0].value("fname").toString(), QStringLiteral("Robin"));
    }

    void logTimeFollowsTheNetsTimeSetting_data() {
        QTest::addColumn<bool>("useUtc");
        QTest::addColumn<QString>("expected");
        QTest::newRow("UTC") << true << "23:05:07";
        QTest::newRow("local") << false
                               << CheckInFixture::clockStart().toLocalTime().toString("HH:mm:ss");
    }
    void logTimeFollowsTheNetsTimeSetting() {
        QFETCH(bool, useUtc);
        QFETCH(QString, expected);
        CheckInFixture fixture;
        SharedState::instance().setUseUtc(useUtc);
        CheckInEntry entry(fixture.store(), fixture.masterStore);
        CheckInForm form;
        form.callsign = QStringLiteral("W1AW");
        QVERIFY(entry.addRecord(form).ok());
        QCOMPARE(
            CheckInFixture::rows(fixture.netLog, "SELECT logtime FROM net")[0].value("logtime"),
            QVariant(expected));
    }

    void blankCallsignLogsNothing() {
        CheckInFixture fixture;
        CheckInEntry entry(fixture.store(), fixture.masterStore);
        CheckInForm form;
        form.callsign = QStringLiteral("   ");
        form.name = QStringLiteral("Pat");
        form.trafficRows[0] = row("2", "BOSTON", "R");
        QVERIFY(!entry.addRecord(form).ok());
        QCOMPARE(form.name, QStringLiteral("Pat"));
        QCOMPARE(form.trafficRows[0].count, QStringLiteral("2"));
        QVERIFY(CheckInFixture::rows(fixture.netLog, "SELECT * FROM net").isEmpty());
        QVERIFY(CheckInFixture::rows(fixture.master, "SELECT * FROM Callmast").isEmpty());
        QVERIFY(CheckInFixture::rows(fixture.inNetTraffic, "SELECT * FROM query1").isEmpty());
    }

    void aFailedLogKeepsWhatWasTyped() {
        CheckInFixture fixture;
        QVERIFY(fixture.netLog
                    .execute("CREATE TRIGGER refused BEFORE INSERT ON net "
                             "BEGIN SELECT RAISE(ABORT, 'the log refuses'); END")
                    .ok());
        CheckInEntry entry(fixture.store(), fixture.masterStore);
        CheckInForm form;
        form.callsign = QStringLiteral("W1AW");
        form.trafficRows[0] = row("2", "BOSTON", "R");
        const CheckInEntry::Outcome outcome = entry.addRecord(form);
        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.logged.errorMessage().contains("the log refuses"),
                 qPrintable(outcome.logged.errorMessage()));
        QCOMPARE(form.callsign, QStringLiteral("W1AW"));
        QCOMPARE(form.trafficRows[0].destination, QStringLiteral("BOSTON"));
        QVERIFY(CheckInFixture::rows(fixture.inNetTraffic, "SELECT * FROM query1").isEmpty());
    }

    void lookUpsMatchLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expectedMatches");
        QTest::addColumn<QString>("expectedExact");
        QTest::newRow("K1 anywhere in the call sign")
            << "k1" << QStringList{"AK1X", "K1ABC", "W1K1"} << "";
        QTest::newRow("percent is literal") << "%" << QStringList{"K%1"} << "";
        QTest::newRow("underscore is literal") << "K_" << QStringList{"K_2"} << "";
        QTest::newRow("quote is literal") << "'" << QStringList{"O'1"} << "";
        QTest::newRow("star is literal") << "W*" << QStringList() << "";
        QTest::newRow("exact match ignores case") << "k1abc" << QStringList{"K1ABC"} << "K1ABC";
    }
    void lookUpsMatchLiterally() {
        QFETCH(QString, typed);
        QFETCH(QStringList, expectedMatches);
        QFETCH(QString, expectedExact);
        CheckInFixture fixture;
        for (const char* callsign :
             {"W1K1", "K1ABC", "K2A", "AK1X", "K%1", "K_2", "O'1", "W1AW", "KX"}) {
            fixture.addMaster(QString::fromLatin1(callsign));
        }
        CheckInEntry entry(fixture.store(), fixture.masterStore);
        QCOMPARE(entry.matchingCallsigns(typed), expectedMatches);
        const std::optional<MasterStation> exact = entry.lookUp(typed);
        QCOMPARE(exact ? exact->callsign : QString(), expectedExact);
    }

    void matchListReadsFurtherPagesOnDemand() {
        QStringList all;
        for (int i = 0; i < CallsignMatchModel::pageSize * 2 + 50; ++i) {
            all << QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
        }
        QList<int> limitsAsked;
        CallsignMatchModel model;
        model.setFinder([&](const QString&, int limit) {
            limitsAsked << limit;
            return all.mid(0, limit);
        });
        model.setText(QStringLiteral("K"));
        QCOMPARE(model.rowCount(), CallsignMatchModel::pageSize);
        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        QCOMPARE(model.loaded(), all);
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(limitsAsked,
                 (QList<int>{CallsignMatchModel::pageSize, CallsignMatchModel::pageSize * 4}));
        model.setText(QString());
        QCOMPARE(model.rowCount(), 0);
    }

    void updateCallChangesOnlyTheCurrentMasterRecord() {
        CheckInFixture fixture;
        fixture.addMaster("N2TEST", "Robin", "Millhaven", "NH");
        fixture.addMaster("W1AW", "Hiram", "Newington", "CT");
        CheckInEntry entry(fixture.store(), fixture.masterStore);
        CheckInForm form;
        form.callsign = QStringLiteral("w1aw");
        form.name = QStringLiteral("Maxim");
        form.location = QStringLiteral("Hartford");
        form.state = QStringLiteral("CT");

        QVERIFY(!entry.updateCall(form).value()); // no current master record yet
        entry.lookUp(QStringLiteral("N2TEST"));
        QVERIFY(!entry.updateCall(form).value()); // the current one is another station
        entry.lookUp(QStringLiteral("W1AW"));
        QVERIFY(entry.updateCall(form).value());

        const auto master = CheckInFixture::rows(
            fixture.master,
            QStringLiteral("SELECT callsign, fname, location FROM Callmast ORDER BY ID"));
        QCOMPARE(master[0].value("fname").toString(), QStringLiteral("Robin"));
        QCOMPARE(master[1].value("fname").toString(), QStringLiteral("Maxim"));
        QCOMPARE(master[1].value("location").toString(), QStringLiteral("Hartford"));
        QVERIFY(CheckInFixture::rows(fixture.netLog, "SELECT * FROM net").isEmpty());
    }

    void checkInsFromElsewhereOnlyWhileTheNetRuns_data() {
        QTest::addColumn<NetSession::State>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("started") << NetSession::State::Started << "";
        QTest::newRow("not started") << NetSession::State::NotStarted
                                     << "Check-in of W1AW refused: the net has not been started.";
        QTest::newRow("ended") << NetSession::State::Ended
                               << "Check-in of W1AW refused: the net has ended.";
        QTest::newRow("locked") << NetSession::State::Locked
                                << "Check-in of W1AW refused: the net is locked.";
    }
    void checkInsFromElsewhereOnlyWhileTheNetRuns() {
        QFETCH(NetSession::State, state);
        QFETCH(QString, expected);
        const Result<> allowed = CheckInRefusal::check(QStringLiteral("w1aw"), state);
        QCOMPARE(allowed.ok(), expected.isEmpty());
        QCOMPARE(allowed.errorMessage(), expected);
    }
};

QTEST_GUILESS_MAIN(CheckInEntryTest)
#include "test_checkin_entry.moc"
