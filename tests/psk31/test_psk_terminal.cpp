#include "RecordingLines.h"
#include "psk31/PskModem.h"
#include "psk31/terminal/PskCallTexts.h"
#include "psk31/terminal/PskDevicePreferences.h"
#include "psk31/terminal/PskReceiveRules.h"
#include "psk31/terminal/PskSettingsFile.h"
#include "psk31/terminal/PskWatchdogPreference.h"
#include "psk31/windows/PskOptionsWindow.h"
#include "psk31/windows/PskTerminalNetTransmitter.h"
#include "psk31/windows/PskTerminalWindow.h"
#include "psk31/windows/PskWindows.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"
#include "support/KeyboardInput.h"
#include "support/ModalAnswer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>

// The terminal on a modem whose PTT lines are recorded and whose audio the test pulls itself.
class TestPskTerminal : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QStringList lines;
    QPointer<PskTerminalWindow> terminal;

    PskTerminalWindow* open() {
        terminal = new PskTerminalWindow(
            std::make_unique<PskModem>(std::make_unique<RecordingLines>(lines)));
        terminal->setAttribute(Qt::WA_DeleteOnClose);
        terminal->show();
        terminal->activateWindow();
        if (!QTest::qWaitForWindowActive(terminal))
            qWarning("terminal not active");
        return terminal;
    }
    template <typename Widget> Widget* child(const char* name) const {
        return terminal->findChild<Widget*>(QLatin1String(name));
    }
    void receive(const QByteArray& codes) {
        for (const char code : codes)
            emit terminal->modem().OnRxChar(static_cast<quint8>(code));
    }
    // Plays the transmission out as the sound card would, until the modem is back on receive.
    bool playOut() {
        PskModem& modem = terminal->modem();
        float block[800];
        for (int round = 0; round < 20000 && modem.transmitting(); ++round) {
            if (modem.transmitAudio(block, 800) < 800)
                modem.outputDrained();
            QTest::qWait(round % 50 == 0 ? 1 : 0);
        }
        return !modem.transmitting();
    }
    static PskSettings storedSettings() {
        PskSettings settings;
        if (!PskSettingsFile().load(settings).ok())
            qWarning("settings unreadable");
        return settings;
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("QUILLRUN_HOME", home.path().toLocal8Bit());
    }
    void init() {
        QFile::remove(PskSettingsFile::defaultPath());
        PskSettings::program() = PskSettings();
        lines.clear();
        QSettings settings;
        for (const char* key : {"ptt/port2", "ptt/watchdogSeconds", "audio/input", "audio/output"})
            settings.remove(QLatin1String(key));
    }
    void cleanup() {
        WindowRegistry::instance().discardAll();
        WindowRegistry::instance().resetForTests();
        delete terminal;
    }

    void typedLineGoesOutOnEnterWhileReceiving() {
        open();
        QSignalSpy keyed(&terminal->modem(), &PskModem::OnTxState);
        QSignalSpy ended(terminal, &PskTerminalWindow::transmitCycleEnded);
        type(QStringLiteral("cq"));
        QCOMPARE(terminal->modem().TxPending(), 2);
        QVERIFY(!terminal->TxActive());
        press(Qt::Key_Return);
        QVERIFY(terminal->TxActive());
        QCOMPARE(terminal->modem().TxPending(), 3);
        // While sending, Enter only queues its line break.
        type(QStringLiteral("de"));
        press(Qt::Key_Return);
        QCOMPARE(terminal->modem().TxPending(), 6);
        QCOMPARE(keyed.count(), 1);
        QCOMPARE(child<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("cq\nde\n"));
        QVERIFY(playOut());
        QCOMPARE(ended.count(), 1);
        QVERIFY(!terminal->TxActive());
        // Sent text is echoed in the receive pane in its own colour; received text is not.
        auto* pane = child<QPlainTextEdit>("txtrxdata");
        QTRY_COMPARE(pane->toPlainText(), QStringLiteral("cq\nde\n"));
        receive("k");
        QTextCursor text(pane->document());
        text.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(text.charFormat().foreground().color(), PskTerminalWindow::echoColour());
        text.movePosition(QTextCursor::End);
        QVERIFY(text.charFormat().foreground().color() != PskTerminalWindow::echoColour());
    }

    void pastedTextIsTypedKeyByKey() {
        open();
        QApplication::clipboard()->setText(QStringLiteral("hi\r\nyo"));
        child<QAction>("menu_pasteclipboard")->trigger();
        QCOMPARE(child<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("hi\nyo"));
        QVERIFY(terminal->TxActive());
        QCOMPARE(terminal->modem().TxPending(), 5);
    }

    void receivedCharactersShowByTheRules() {
        open();
        QSignalSpy passed(terminal, &PskTerminalWindow::characterReceived);
        receive(QByteArray("ab\bc\r\nd\t\x05yN3DEMO\x17\x7f."));
        QCOMPARE(child<QPlainTextEdit>("txtrxdata")->toPlainText(),
                 QStringLiteral("abc\n\nd\tyN3DEMO."));
        QCOMPARE(passed.count(), 18);
        QCOMPARE(passed.at(2).at(0).value<QChar>(), QLatin1Char('c'));
        QCOMPARE(passed.at(3).at(0).value<QChar>(), QLatin1Char('\r'));
        QCOMPARE(passed.at(7).at(0).value<QChar>(), QChar(0x05));
    }

    void receivePaneStaysBounded() {
        open();
        const int limit = 2000;
        terminal->setReceivePaneLimit(limit);
        const QByteArray line = QByteArray(99, 'x') + '\r';
        for (int count = 0; count < 30; ++count)
            receive(line);
        // Noise without a line end is bounded too.
        receive(QByteArray(2500, 'y'));
        receive(QByteArray("\rend"));
        const QString shown = child<QPlainTextEdit>("txtrxdata")->toPlainText();
        QVERIFY(shown.size() <= limit);
        QVERIFY(shown.size() > limit / 2);
        QVERIFY(shown.endsWith(QStringLiteral("y\nend")));
    }

    void pausedPaneFreezesUntilUnpaused() {
        open();
        receive(QByteArray("first"));
        auto* live = child<QPlainTextEdit>("txtrxdata");
        auto* paused = child<QPlainTextEdit>("Text3");
        QTest::mouseClick(live->viewport(), Qt::LeftButton);
        QVERIFY(paused->isVisible());
        QVERIFY(!live->isVisible());
        receive(QByteArray(" second"));
        QCOMPARE(paused->toPlainText(), QStringLiteral("first"));
        QTest::mouseDClick(paused->viewport(), Qt::LeftButton, {}, QPoint(4, 8));
        QCOMPARE(child<QLabel>("Label14")->text(), QStringLiteral("first"));
        QTest::mouseClick(child<QLabel>("Label5"), Qt::LeftButton);
        QVERIFY(live->isVisible());
        QVERIFY(!paused->isVisible());
        QCOMPARE(live->toPlainText(), QStringLiteral("first second"));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("Text1"));
    }

    void audioButtonAlternatesFromHalfLevel() {
        open();
        auto* audio = child<QPushButton>("Command5");
        QCOMPARE(terminal->modem().AudioLevel(), 1000);
        for (const int level : {400, 1000, 400}) {
            audio->click();
            QCOMPARE(terminal->modem().AudioLevel(), level);
        }
    }

    void modeToggleIsStoredAtOnce() {
        open();
        auto* display = child<QLabel>("Label1");
        QCOMPARE(display->text(), QStringLiteral("BPSK31")); // first run: the empty record
        QTest::mouseDClick(display, Qt::LeftButton);
        QCOMPARE(display->text(), QStringLiteral("QPSK63"));
        QCOMPARE(terminal->modem().Mode(0), 9);
        QCOMPARE(storedSettings().mode, qint16(9));
        QTest::mouseDClick(display, Qt::LeftButton);
        QCOMPARE(display->text(), QStringLiteral("BPSK31"));
        QCOMPARE(storedSettings().mode, qint16(0));
    }

    void receiveControlsApplyAtOnceAndAreStored_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::newRow("squelch") << int(Qt::Key_L) << "squelchControl" << 35;
        QTest::newRow("AFC") << int(Qt::Key_G) << "afcControl" << 50;
    }
    // Squelch and AFC are reached from the keyboard in the terminal itself.
    void receiveControlsApplyAtOnceAndAreStored() {
        QFETCH(int, key);
        QFETCH(QString, control);
        QFETCH(int, value);
        open();
        press(static_cast<Qt::Key>(key), Qt::AltModifier);
        QCOMPARE(focusName(), control);
        press(Qt::Key_A, Qt::ControlModifier);
        type(QString::number(value));
        press(Qt::Key_Tab);
        PskModem& modem = terminal->modem();
        const PskSettings stored = storedSettings();
        if (control == QStringLiteral("squelchControl")) {
            QCOMPARE(modem.SquelchThreshold(0), value);
            QCOMPARE(stored.squelch, qint16(value));
        } else {
            QCOMPARE(modem.AfcLimit(0), value);
            QCOMPARE(stored.afcLimit, qint16(value));
        }
    }

    void callTextsAreLowerCase() {
        QCOMPARE(PskCallTexts::cq(QStringLiteral("N0CALL    ")),
                 QStringLiteral("cq cq cq de n0call n0call n0call\r\n"
                                "cq cq cq de n0call n0call n0call pse k\r\n"));
        QCOMPARE(PskCallTexts::identification(QStringLiteral("W1AW  ")),
                 QStringLiteral("de w1aw\r\n"));
    }

    void abortDuringCqEndsTheWait() {
        PskSettings stored;
        stored.callsign = QStringLiteral("N0CALL");
        QVERIFY(PskSettingsFile().save(stored).ok());
        open();
        QSignalSpy ended(terminal, &PskTerminalWindow::transmitCycleEnded);
        child<QPushButton>("Command7")->click();
        QVERIFY(terminal->TxActive());
        QCOMPARE(terminal->modem().TxPending(), PskCallTexts::cq(QStringLiteral("N0CALL")).size());
        // A second send while the first waits joins the same cycle.
        terminal->transmitText(QStringLiteral("k"));
        child<QPushButton>("Command8")->click();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!terminal->TxActive());
        QCOMPARE(terminal->modem().TxPending(), 0);
        const QPalette palette = child<QPlainTextEdit>("txtrxdata")->palette();
        QCOMPARE(palette.color(QPalette::Text), QColor(Qt::black));
    }

    // Text typed while the tail of a transmission still plays goes out in that transmission;
    // typed once the tail has played, it waits for the next one and the window says so.
    void textTypedInTheTailOfATransmission() {
        open();
        PskModem& modem = terminal->modem();
        QSignalSpy states(&modem, &PskModem::OnTxState);
        QSignalSpy ended(terminal, &PskTerminalWindow::transmitCycleEnded);
        float block[800];
        type(QStringLiteral("a"));
        press(Qt::Key_Return);
        while (modem.TxPending() != 0)
            modem.transmitAudio(block, 800);
        QTRY_COMPARE(ended.count(), 1);
        type(QStringLiteral("b"));
        press(Qt::Key_Return);
        QVERIFY(playOut());
        QCOMPARE(states.count(), 2);
        QCOMPARE(modem.sentCharacters(), modem.queuedCharacters());

        type(QStringLiteral("c"));
        press(Qt::Key_Return);
        while (modem.TxPending() != 0)
            modem.transmitAudio(block, 800);
        QTRY_COMPARE(ended.count(), 2);
        while (modem.transmitAudio(block, 800) == 800) {
        }
        type(QStringLiteral("d"));
        modem.outputDrained();
        QCOMPARE(states.count(), 4);
        QCOMPARE(modem.TxPending(), 1);
        QVERIFY2(terminal->statusBar()->currentMessage().contains(QStringLiteral("1 typed")),
                 qPrintable(terminal->statusBar()->currentMessage()));
    }

    // Tune, typed text and a net frame, then RX: the tune ends at once with the Morse
    // identification, the text and the frame follow in a transmission of their own, and the
    // PTT drops after it.
    void receiveEndsTuneThenSendsWhatWasQueued() {
        open();
        PskModem& modem = terminal->modem();
        QSignalSpy states(&modem, &PskModem::OnTxState);
        QSignalSpy sent(terminal, &PskTerminalWindow::textSent);
        child<QPushButton>("Command4")->click();
        type(QStringLiteral("qrl?"));
        press(Qt::Key_Return);
        const quint64 frame = terminal->transmitText(QStringLiteral("qst"));
        float block[800];
        for (int round = 0; round < 10; ++round)
            QCOMPARE(modem.transmitAudio(block, 800), 800);
        QTest::qWait(100);
        QVERIFY(sent.isEmpty());
        child<QPushButton>("Command3")->click();
        QVERIFY(playOut());
        QTRY_VERIFY(states.count() >= 3);
        QVERIFY(playOut());
        QCOMPARE(states.count(), 4); // tune on and off, text on and off
        QCOMPARE(modem.TxPending(), 0);
        QCOMPARE(modem.sentCharacters(), modem.queuedCharacters());
        QTRY_COMPARE(sent.count(), 1);
        QCOMPARE(sent.first().at(0).value<quint64>(), frame);
        QVERIFY(sent.first().at(1).toBool());
        QCOMPARE(lines.last(), QStringLiteral("DTR 0"));
    }

    // The watchdog's limit is a preference; when it stops a transmission the window says so and
    // shows what was not sent.
    void watchdogReportsWhatItStopped() {
        PskWatchdogPreference::setSeconds(1);
        open();
        child<QPushButton>("Command4")->click();
        type(QStringLiteral("never sent"));
        QTRY_VERIFY(!terminal->modem().transmitting());
        const QString message = terminal->statusBar()->currentMessage();
        QVERIFY2(message.contains(QStringLiteral("watchdog")) &&
                     message.contains(QStringLiteral("after 1 s")) &&
                     message.contains(QStringLiteral("\"never sent\"")),
                 qPrintable(message));
        QCOMPARE(lines.last(), QStringLiteral("DTR 0"));
    }

    void groupFollowsTheTerminalAndPositionsAreStored() {
        // Stand-ins for the net-control windows, which the terminal finds by kind.
        for (const QString& kind :
             {WindowKinds::pskNetCheckIns, WindowKinds::pskNetMember, WindowKinds::pskNetCommands})
            WindowRegistry::instance().registerKind(kind, [] { return new QWidget; });
        PskSettings stored;
        stored.dockNetWindow = 1;
        QVERIFY(PskSettingsFile().save(stored).ok());
        open();
        QWidget* netControl = WindowRegistry::instance().find(WindowKinds::pskNetCheckIns);
        QWidget* member = WindowRegistry::instance().find(WindowKinds::pskNetMember);
        QVERIFY(netControl && netControl->isVisible() && member && member->isVisible());
        // Far beyond what a twips field holds: stored clamped.
        terminal->move(3000, 40);
        QTRY_COMPARE(netControl->x(), terminal->frameGeometry().right() + 2);
        QCOMPARE(netControl->y(), terminal->y());
        QCOMPARE(member->y(), terminal->frameGeometry().bottom() + 1);
        QTRY_COMPARE(storedSettings().terminalLeft, qint16(32767));
        QVERIFY(storedSettings().terminalTop > 0);

        child<QPushButton>("Command9")->click();
        QVERIFY(!netControl->isVisible());
        QVERIFY(!member->isVisible());
        QCOMPARE(child<QPushButton>("Command9")->text(), QStringLiteral("&NCS/Show"));
        child<QPushButton>("Command1")->click(); // Quit closes the whole group
        QTRY_VERIFY(!terminal);
        QVERIFY(!WindowRegistry::instance().find(WindowKinds::pskNetCheckIns));
    }

    void storedPttLineKeysFromStartUp_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("keyLine");
        QTest::newRow("first run") << false << "/dev/ttyS0"
                                   << "DTR";
        QTest::newRow("COM2 with RTS") << true << "/dev/ttyS1"
                                       << "RTS";
    }
    void storedPttLineKeysFromStartUp() {
        QFETCH(bool, stored);
        QFETCH(QString, device);
        QFETCH(QString, keyLine);
        if (stored) {
            PskSettings settings;
            settings.pttPort = 2;
            settings.pttLine = 2;
            QVERIFY(PskSettingsFile().save(settings).ok());
        }
        open();
        QVERIFY(lines.contains(QStringLiteral("open ") + device));
        child<QPushButton>("Command4")->click(); // Tune
        QCOMPARE(lines.last(), keyLine + QStringLiteral(" 1"));
        terminal->close();
        QVERIFY(lines.lastIndexOf(keyLine + QStringLiteral(" 0")) >
                lines.lastIndexOf(keyLine + QStringLiteral(" 1")));
    }

    void netControlGoesOnTheAirThroughTheTerminal() {
        WindowRegistry::instance().registerKind(WindowKinds::pskTerminal,
                                                [this] { return open(); });
        PskTerminalNetTransmitter link;
        QSignalSpy received(&link, &PskNetTransmitter::characterReceived);
        QSignalSpy ended(&link, &PskNetTransmitter::textSent);
        link.transmitText(QStringLiteral("qst")); // the terminal opens for it
        QVERIFY(terminal);
        QVERIFY(terminal->modem().transmitting());
        QVERIFY(playOut());
        QTRY_COMPARE(ended.count(), 1);
        receive("K");
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().first().value<QChar>(), QLatin1Char('K'));
    }

    void closingTheProgramDuringTuneReleasesPtt() {
        registerPskWindows();
        WindowRegistry::instance().registerKind(WindowKinds::pskTerminal, [this] {
            return new PskTerminalWindow(
                std::make_unique<PskModem>(std::make_unique<RecordingLines>(lines)));
        });
        terminal = qobject_cast<PskTerminalWindow*>(
            WindowRegistry::instance().show(WindowKinds::pskTerminal));
        QVERIFY(terminal);
        child<QPushButton>("Command4")->click();
        QCOMPARE(lines.last(), QStringLiteral("DTR 1"));
        WindowRegistry::instance().discardAll();
        QCOMPARE(lines.filter(QStringLiteral("DTR")).last(), QStringLiteral("DTR 0"));
    }

    void preferencesStoreAndApplyOnClose() {
        PskDevicePreferences::setSoundDevices(QStringLiteral("Gone Card"), QString());
        open();
        auto* options = new PskOptionsWindow(*terminal, terminal);
        options->show();
        options->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(options));
        // The offscreen platform keeps the owner active, so the keys go to the box the
        // window itself has focused.
        const auto typeInOptions = [options](const QString& text) {
            QTest::keyClicks(options->focusWidget(), text);
            QTest::keyClick(options->focusWidget(), Qt::Key_Tab);
        };
        typeInOptions(QStringLiteral("w1aw"));
        QCOMPARE(options->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
                 QStringLiteral("W1AW"));
        QTest::keyClicks(options->focusWidget(), QStringLiteral("eoc-with-a-long-name"));
        options->findChild<QLineEdit*>(QStringLiteral("Text8"))->setText(QStringLiteral("35 dB"));
        options->findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(QStringLiteral("12.5"));
        options->findChild<QLineEdit*>(QStringLiteral("Text10"))->setText(QStringLiteral("off"));
        options->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
        options->findChild<QRadioButton*>(QStringLiteral("Option4"))->setChecked(true);
        options->findChild<QRadioButton*>(QStringLiteral("Option9"))->setChecked(true);
        options->findChild<QSpinBox*>(QStringLiteral("watchdogSeconds"))->setValue(45);
        options->findChild<QComboBox*>(QStringLiteral("pttDevice"))
            ->setEditText(QStringLiteral("/dev/ttyUSB7"));
        // A sound card chosen before and missing now stays chosen, marked as missing.
        auto* input = options->findChild<QComboBox*>(QStringLiteral("soundInput"));
        QCOMPARE(input->currentText(), QStringLiteral("Gone Card (missing)"));
        auto* close = options->findChild<QPushButton*>(QStringLiteral("Command1"));
        {
            ModalAnswer answer(QMessageBox::Ok);
            close->click();
            QVERIFY(answer.answered());
            QVERIFY(answer.text().contains(QStringLiteral("AFC Limit")));
        }
        QVERIFY(options->isVisible());
        QCOMPARE(storedSettings().callsign, QString());
        options->findChild<QLineEdit*>(QStringLiteral("Text10"))->setText(QStringLiteral("3000"));
        close->click();
        QVERIFY(!options->isVisible());
        const PskSettings stored = storedSettings();
        QCOMPARE(stored.callsign, QStringLiteral("W1AW"));
        QCOMPARE(stored.tactical, QStringLiteral("EOC-WITH-A-LONG-"));
        QCOMPARE(stored.squelch, qint16(35));
        QCOMPARE(stored.squelchSpeed, qint16(12));
        QCOMPARE(stored.afcLimit, qint16(3000));
        QCOMPARE(stored.mode, qint16(9));
        QCOMPARE(stored.pttPort, qint16(2));
        QCOMPARE(stored.pttLine, qint16(2));
        QCOMPARE(terminal->modem().AfcLimit(0), 3000);
        QCOMPARE(terminal->modem().SquelchThreshold(0), 35);
        QCOMPARE(child<QSpinBox>("afcControl")->value(), 3000);
        QCOMPARE(child<QSpinBox>("squelchControl")->value(), 35);
        QCOMPARE(terminal->modem().ptt().watchdogSeconds(), 45);
        QCOMPARE(PskWatchdogPreference::seconds(), 45);
        QCOMPARE(terminal->windowTitle(), QStringLiteral("W1AW'S RERarad"));
        QCOMPARE(terminal->modem().CallSign().trimmed(), QStringLiteral("W1AW"));
        QCOMPARE(PskDevicePreferences::soundInput(), QStringLiteral("Gone Card"));
        QCOMPARE(PskDevicePreferences::pttDevice(2), QStringLiteral("/dev/ttyUSB7"));
        QCOMPARE(lines.filter(QStringLiteral("open")).last(), QStringLiteral("open /dev/ttyUSB7"));
    }
};

QTEST_MAIN(TestPskTerminal)
#include "test_psk_terminal.moc"
