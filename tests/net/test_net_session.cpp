/*
 * Tests NetSession, which moves a net between not started, started, ended and locked, and
 * NetTimeText, which formats its time text. A CheckInFixture gives each slot a net folder and
 * store. A FixedClock set to one UTC instant makes every written time predictable, and
 * advanceSeconds moves it forward between commands. The state-table case runs a list of commands,
 * then compares the state and the eight control flags. Other cases check start.net records, the
 * window caption, write failures and reading net settings into SharedState.
 */
#include "CheckInFixture.h"
#include "net/NetSession.h"
#include "net/NetTimeText.h"

class TestNetSession : public QObject {
    Q_OBJECT

    std::unique_ptr<CheckInFixture> m_net;
    // A fixed clock makes start and end lines reproducible, and slots that write several lines
    // move it forward between commands.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(23, 5, 7), Qt::UTC)};

    QString netFile(const QString& name) const { return m_net->netFolder() + name; }

private slots:
    void init() { m_net = std::make_unique<CheckInFixture>(); }
    void cleanup() { m_net.reset(); }

    void startAndEndLinesFollowTheLocale_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("line");
        // Lines come out 30 characters long: the US start line fills all 30, while "End: " is two
        // characters shorter and gains two spaces.
        QTest::newRow("US start, cut to 30") << "Start: "
                                             << "en_US"
                                             << "Start: 12/13/2026  11:05:07 PM";
        QTest::newRow("US end") << "End: "
                                << "en_US"
                                << "End: 12/13/2026  11:05:07 PM  ";
        // The German line uses 24-hour time with no AM or PM, and the expected text is cut to 30
        // before comparing.
        QTest::newRow("German") << "Start: "
                                << "de_DE"
                                << "Start: 13.12.2026  23:05:07    ";
        // The C locale gives a numeric year-month-day date.
        QTest::newRow("month names fall back to numbers") << "End: "
                                                          << "C"
                                                          << "End: 2026-12-13  23:05:07     ";
    }
    void startAndEndLinesFollowTheLocale() {
        QFETCH(QString, prefix);
        QFETCH(QString, locale);
        QFETCH(QString, line);
        const QDateTime time(QDate(2026, 12, 13), QTime(23, 5, 7));
        QCOMPARE(NetTimeText::startEndLine(prefix, time, QLocale(locale)), line.left(30));
    }

    void netTimeIsTwentyFourHourUtcOrLocalText() {
        const QDateTime utc(QDate(2026, 12, 13), QTime(23, 5, 7), Qt::UTC);
        // UTC mode gives the UTC time as 24-hour text, and local mode formats the local time
        // through timeOfDay.
        const QDateTime local(QDate(2026, 12, 13), QTime(1, 2, 3));
        QCOMPARE(NetTimeText::netTime(true, utc, local), QStringLiteral("23:05:07"));
        QCOMPARE(NetTimeText::netTime(false, utc, local), NetTimeText::timeOfDay(local.time()));
    }

    void commandsFollowTheStateTable_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("state");
        // start, add, end, close button, close menu, unlock menu, entry options, grid edits
        QTest::addColumn<QString>("controls");
        using S = NetSession::State;
        // Flags read in the column order above, so 10011011 means start, close button, close menu,
        // entry options and grid edits are on.
        QTest::newRow("opened") << QStringList{} << int(S::NotStarted) << "10011011";
        QTest::newRow("started") << QStringList{"start"} << int(S::Started) << "01100011";
        QTest::newRow("ended") << QStringList{"start", "end"} << int(S::Ended) << "10011011";
        QTest::newRow("started again")
            << QStringList{"start", "end", "start"} << int(S::Started) << "01100011";
        // An automatic start differs from a manual one only in keeping the close menu on.
        QTest::newRow("automatic start keeps the close menu")
            << QStringList{"auto"} << int(S::Started) << "01101011";
        // Each lock is followed by open before the state is read; a locked net leaves only the
        // close button, the close menu and unlock.
        QTest::newRow("locked") << QStringList{"lock", "open"} << int(S::Locked) << "00011100";
        QTest::newRow("locked while started")
            << QStringList{"start", "lock", "open"} << int(S::Locked) << "00011100";
        // Start and automatic start on a locked net report success but leave it locked.
        QTest::newRow("a locked net cannot start")
            << QStringList{"lock", "open", "start", "auto"} << int(S::Locked) << "00011100";
        QTest::newRow("unlocked opens not started")
            << QStringList{"start", "lock", "open", "unlock", "open"} << int(S::NotStarted)
            << "10011011";
        // End before start is accepted and leaves the net not started.
        QTest::newRow("end before start does nothing")
            << QStringList{"end"} << int(S::NotStarted) << "10011011";
    }
    void commandsFollowTheStateTable() {
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(QString, controls);
        NetSession session(*m_net->store(), m_clock);
        session.open();
        for (const QString& step : steps) {
            Result<> done;
            if (step == QLatin1String("start")) {
                done = session.start();
            } else if (step == QLatin1String("auto")) {
                done = session.startAutomatically();
            } else if (step == QLatin1String("end")) {
                done = session.end();
            } else if (step == QLatin1String("lock")) {
                done = session.lock();
            } else if (step == QLatin1String("unlock")) {
                done = session.unlock();
            } else {
                // Any other step name, here "open", reopens the session.
                session.open();
            }
            // Each command must report success, even one that changes nothing.
            QVERIFY2(done.ok(), qPrintable(done.errorMessage()));
        }
        QCOMPARE(int(session.state()), state);
        const NetSession::Controls c = session.controls();
        QString actual;
        for (bool flag : {c.startNet, c.addRecord, c.endNet, c.closeButton, c.closeMenu,
                          c.unlockMenu, c.entryOptions, c.gridEdits}) {
            actual += flag ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(actual, controls);
    }

    void startEndStartAppendsThreeLinesAndTheCaptionKeepsTheFirst() {
        NetSession session(*m_net->store(), m_clock);
        session.open();
        // Before any start, the caption ends in padding with no start line after it.
        QCOMPARE(session.windowCaption(), QStringLiteral("Quillrun   Version:2.2.9     "));
        QVERIFY(session.start().ok());
        const QString firstStart = session.startLine();
        QVERIFY(firstStart.startsWith(QLatin1String("Start: ")));
        m_clock.advanceSeconds(3600);
        QVERIFY(session.end().ok());
        m_clock.advanceSeconds(600);
        QVERIFY(session.start().ok());

        QCOMPARE(session.startLine(), firstStart);
        QCOMPARE(session.windowCaption(),
                 QStringLiteral("Quillrun   Version:2.2.9     ") + firstStart);
        // Start, end and start append three 128-byte records, while startLine stays the first
        // start.
        QCOMPARE(QFileInfo(netFile(QStringLiteral("start.net"))).size(), 3 * 128);
        const QDateTime restart = m_clock.localNow();
        // The last record is the second start at the moved clock time, compared without its
        // padding.
        QCOMPARE(*m_net->store()->latestStartEndLine(),
                 NetTimeText::startEndLine(QStringLiteral("Start: "), restart).trimmed());

        NetSession reopened(*m_net->store(), m_clock);
        reopened.open();
        // Reopening does not resume the started net: it opens not started, but still reads back
        // the first start line.
        QCOMPARE(reopened.state(), NetSession::State::NotStarted);
        QCOMPARE(reopened.startLine(), firstStart);
    }

    void filesThatCannotBeWrittenRefuseWithAMessage() {
        // Folders where the record files would go.
        QVERIFY(QDir().mkpath(netFile(QStringLiteral("start.net"))));
        QVERIFY(QDir().mkpath(netFile(QStringLiteral("net.lck"))));
        NetSession session(*m_net->store(), m_clock);
        session.open();
        const Result<> started = session.start();
        // Each refusal names the file it could not write, and the failed start leaves the state
        // unchanged.
        QVERIFY2(started.errorMessage().contains(QLatin1String("start.net")),
                 qPrintable(started.errorMessage()));
        QCOMPARE(session.state(), NetSession::State::NotStarted);
        const Result<> locked = session.lock();
        QVERIFY2(locked.errorMessage().contains(QLatin1String("net.lck")),
                 qPrintable(locked.errorMessage()));
    }

    void openingReadsTheNetSettingsAndMissingFilesGiveDefaults_data() {
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<bool>("useUtc");
        QTest::addColumn<QString>("zoneLabel");
        QTest::addColumn<QString>("netControl");
        QTest::addColumn<QString>("frequency");
        QTest::newRow("all files") << true << true << " (UTC)"
                                   << "K1NCS"
                                   << "146.520";
        QTest::newRow("no files") << false << false << " (LOCAL)"
                                  << ""
                                  << "";
    }
    void openingReadsTheNetSettingsAndMissingFilesGiveDefaults() {
        QFETCH(bool, withFiles);
        QFETCH(bool, useUtc);
        QFETCH(QString, zoneLabel);
        QFETCH(QString, netControl);
        QFETCH(QString, frequency);
        NetStore& net = *m_net->store();
        NetSession session(net, m_clock);
        if (withFiles) {
            QVERIFY(net.setUsesUtc(true));
            // The appended K1NCS follows N0OLD, so K1NCS is read back as the current net control.
            QVERIFY(net.writeFirstNetControl({QStringLiteral("N0OLD"), QStringLiteral("x")}));
            QVERIFY(net.appendNetControl({QStringLiteral("K1NCS"), QStringLiteral("y")}));
            QVERIFY(net.setFrequency(QStringLiteral("146.520, PL 100")));
        }
        // What a previously open net left behind must not show through.
        SharedState shared;
        // Another net's values are put in first so the test can check that each one is
        // overwritten.
        shared.setUseUtc(true);
        shared.CurrentNcs = {QStringLiteral("W9PREV"), QStringLiteral("t")};
        shared.NetFrequency = QStringLiteral("7.250");
        // Returns true when the files were written and false when they are missing, and fills
        // defaults either way.
        QCOMPARE(session.readNetSettingsInto(shared), withFiles);
        QCOMPARE(shared.useUtc(), useUtc);
        // The zone label follows the UTC setting: " (UTC)" or " (LOCAL)".
        QCOMPARE(shared.TimeZoneLabel, zoneLabel);
        QCOMPARE(shared.CurrentNcs.callsign, netControl);
        QCOMPARE(shared.NetFrequency, frequency);
    }
};

QTEST_GUILESS_MAIN(TestNetSession)
#include "test_net_session.moc"
