#include "PskTerminalWindow.h"

#include "PskReceiveControls.h"
#include "TuningDisplay.h"
#include "psk31/PskModem.h"
#include "psk31/terminal/ModemAudio.h"
#include "psk31/terminal/PskCallTexts.h"
#include "psk31/terminal/PskReceiveRules.h"
#include "psk31/terminal/PskSettingsFile.h"
#include "psk31/terminal/PskWatchdogPreference.h"
#include "shell/TextUtilities.h"
#include "shell/Windows1252.h"
#include "shell/windows/CloseAllAndEnd.h"
#include "shell/windows/HelpWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

constexpr int Bpsk31 = 0;
constexpr int Qpsk63 = 9;
constexpr int PttDefaultPort = 1; // COM1
constexpr int PttDefaultLine = 3; // DTR
constexpr int TwipsPerInch = 1440;
constexpr int PausedPaneShorterTwips = 300;
constexpr int EchoMilliseconds = 100;

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& toolTip = {}) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    made->setToolTip(toolTip);
    return made;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption = {}) {
    auto* made = new QLabel(caption, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QWidget* companion(const QString& kind) {
    return WindowRegistry::instance().find(kind);
}

void closeCompanion(const QString& kind) {
    if (QWidget* window = companion(kind))
        window->close();
}

} // namespace

PskTerminalWindow::PskTerminalWindow(std::unique_ptr<PskModem> modem, QWidget* parent)
    : QMainWindow(parent), psk(std::move(modem)), cycle(*psk), settings(PskSettings::program()) {
    setObjectName(WindowKinds::pskTerminal);
    setWindowTitle(QStringLiteral("N0CALL'S RERarad"));
    buildControls();
    showTransmitState(false);
    buildMenus();
    connectModem();
    arrangeTimer.setObjectName(QStringLiteral("Timer1"));
    arrangeTimer.setInterval(ArrangeMilliseconds);
    connect(&arrangeTimer, &QTimer::timeout, this, &PskTerminalWindow::arrange);
    echoTimer.setInterval(EchoMilliseconds);
    connect(&echoTimer, &QTimer::timeout, this, &PskTerminalWindow::echoSent);
    startUp();
    typing->setFocus(Qt::OtherFocusReason);
    arrangeTimer.start();
}

PskTerminalWindow::~PskTerminalWindow() {
    // The sound card stops before the modem it pulls from goes; no one hears of a cycle ending
    // from a window half gone.
    audio.reset();
    disconnect(psk.get(), nullptr, this, nullptr);
    disconnect(&cycle, &PskTransmitCycle::cycleEnded, this, nullptr);
    disconnect(&cycle, &PskTransmitCycle::textWaiting, this, nullptr);
    // Net control still hears that its frames were not sent.
    cycle.abort();
}

void PskTerminalWindow::startSoundCard() {
    if (audio)
        return;
    audio = std::make_unique<ModemAudio>(*psk);
    connect(audio.get(), &ModemAudio::failed, this,
            [this](const QString& message) { statusBar()->showMessage(message); });
    audio->start();
}

void PskTerminalWindow::restartSoundCard() {
    if (!audio || psk->transmitting())
        return;
    audio.reset();
    startSoundCard();
}

void PskTerminalWindow::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    modeDisplay = label(central, "Label1", QStringLiteral("QPSK63"));
    modeDisplay->setToolTip(QStringLiteral("Double-click to switch between BPSK31 and QPSK63."));
    QFont modeFont = modeDisplay->font();
    modeFont.setBold(true);
    modeDisplay->setFont(modeFont);
    modeDisplay->installEventFilter(this);
    signalLevel = label(central, "Label2");
    imd = label(central, "Label8");
    receiveFrequency = label(central, "Label11");
    transmitFrequency = label(central, "Label13");
    bufferWord = label(central, "Label14");
    transmitIndicator = label(central, "transmitIndicator");
    transmitIndicator->setAlignment(Qt::AlignCenter);
    transmitIndicator->setMinimumWidth(36);
    auto* readings = new QHBoxLayout;
    readings->addWidget(transmitIndicator);
    readings->addWidget(modeDisplay);
    readings->addSpacing(12);
    const std::pair<const char*, QString> captions[] = {{"Label3", QStringLiteral("Signal Level:")},
                                                        {"Label9", QStringLiteral("IMD:")},
                                                        {"Label10", QStringLiteral("RX:")},
                                                        {"Label12", QStringLiteral("TX:")},
                                                        {"Label15", QStringLiteral("Buffer:")}};
    QLabel* values[] = {signalLevel, imd, receiveFrequency, transmitFrequency, bufferWord};
    for (int index = 0; index < 5; ++index) {
        readings->addWidget(label(central, captions[index].first, captions[index].second));
        values[index]->setMinimumWidth(48);
        readings->addWidget(values[index]);
    }
    readings->addStretch();
    receiveControls = new PskReceiveControls(*psk, settings, central);
    connect(receiveControls, &PskReceiveControls::changed, this,
            [this] { report(savePskSettings()); });
    readings->addWidget(receiveControls);

    receivePane = new QPlainTextEdit(central);
    receivePane->setObjectName(QStringLiteral("txtrxdata"));
    receivePane->setReadOnly(true);
    receivePane->setFocusPolicy(Qt::NoFocus);
    receivePane->viewport()->installEventFilter(this);
    pausedPane = new QPlainTextEdit(central);
    pausedPane->setObjectName(QStringLiteral("Text3"));
    pausedPane->setReadOnly(true);
    pausedPane->viewport()->installEventFilter(this);
    unpauseLabel =
        label(central, "Label5", QStringLiteral("** Click here to un-pause received text**"));
    unpauseLabel->setAlignment(Qt::AlignCenter);
    unpauseLabel->setFixedHeight(qRound(PausedPaneShorterTwips / twipsPerPixel()));
    unpauseLabel->setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; }"));
    unpauseLabel->installEventFilter(this);
    // The paused copy is shorter than the live pane, leaving the strip for the un-pause label.
    auto* pausedPage = new QWidget(central);
    auto* pausedLayout = new QVBoxLayout(pausedPage);
    pausedLayout->setContentsMargins(0, 0, 0, 0);
    pausedLayout->setSpacing(0);
    pausedLayout->addWidget(pausedPane);
    pausedLayout->addWidget(unpauseLabel);
    receiveStack = new QStackedWidget(central);
    receiveStack->addWidget(receivePane);
    receiveStack->addWidget(pausedPage);
    pausedPane->hide();
    unpauseLabel->hide();

    auto* tuning = new TuningDisplay(*psk, central);
    tuning->setObjectName(QStringLiteral("WinPSKX1"));
    tuning->setMinimumHeight(90);

    typing = new QPlainTextEdit(central);
    typing->setObjectName(QStringLiteral("Text1"));
    typing->setFixedHeight(typing->fontMetrics().lineSpacing() * 4 + 12);
    typing->installEventFilter(this);
    typing->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(typing, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& where) { sendMenu->popup(typing->mapToGlobal(where)); });
    auto* typingMark = new QVBoxLayout;
    typingMark->addWidget(label(central, "Label6", QStringLiteral("T")));
    typingMark->addWidget(label(central, "Label7", QStringLiteral("X")));
    typingMark->addStretch();
    auto* typingRow = new QHBoxLayout;
    typingRow->addWidget(label(central, "Label4"));
    typingRow->addLayout(typingMark);
    typingRow->addWidget(typing);

    auto* buttons = new QGridLayout;
    QPushButton* rowOne[] = {
        button(central, "Command2", QStringLiteral("&TX"), QStringLiteral("Turn transmitter on.")),
        button(central, "Command3", QStringLiteral("&RX"),
               QStringLiteral("Swith to receive mode.")),
        button(central, "Command4", QStringLiteral("T&une"),
               QStringLiteral("Sends a constant tone. ID's with callsign in morse afterwards.")),
        button(central, "Command5", QStringLiteral("Au&dio "),
               QStringLiteral("Cuts the audio volume in half.")),
        button(central, "Command6", QStringLiteral("&Clear"),
               QStringLiteral("Clears TX and RX windows."))};
    netButton = button(central, "Command9", QStringLiteral("&NCS/Hide"));
    QPushButton* rowTwo[] = {
        button(central, "Command7", QStringLiteral("CQ"),
               QStringLiteral("Calls CQ using the callsign set up in preferences.")),
        button(central, "Command10", QStringLiteral("&ID")),
        button(central, "Command8", QStringLiteral("&Abort "),
               QStringLiteral("Aborts any transmissions in progress.")),
        netButton, button(central, "Command1", QStringLiteral("&Quit"))};
    for (int column = 0; column < 5; ++column) {
        buttons->addWidget(rowOne[column], 0, column);
        buttons->addWidget(rowTwo[column], 1, column);
    }
    connect(rowOne[0], &QPushButton::clicked, this, &PskTerminalWindow::transmit);
    connect(rowOne[1], &QPushButton::clicked, this, &PskTerminalWindow::receive);
    connect(rowOne[2], &QPushButton::clicked, this, [this] { psk->StartTx(PskModem::TuneMode); });
    connect(rowOne[3], &QPushButton::clicked, this, &PskTerminalWindow::toggleAudio);
    connect(rowOne[4], &QPushButton::clicked, this, &PskTerminalWindow::clearPanes);
    connect(rowTwo[0], &QPushButton::clicked, this,
            [this] { transmitText(PskCallTexts::cq(settings.callsign)); });
    connect(rowTwo[1], &QPushButton::clicked, this,
            [this] { transmitText(PskCallTexts::identification(settings.callsign)); });
    connect(rowTwo[2], &QPushButton::clicked, this, &PskTerminalWindow::abortTransmission);
    connect(netButton, &QPushButton::clicked, this, &PskTerminalWindow::toggleNetWindows);
    connect(rowTwo[4], &QPushButton::clicked, this, &PskTerminalWindow::closeGroup);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(readings);
    layout->addWidget(receiveStack, 1);
    layout->addWidget(tuning);
    layout->addLayout(typingRow);
    layout->addLayout(buttons);
    resize(640, 560);
}

void PskTerminalWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menu_file"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &PskTerminalWindow::exitProgram);
    exit->setObjectName(QStringLiteral("exitmenu"));
    QAction* close =
        file->addAction(QStringLiteral("&Close"), this, &PskTerminalWindow::closeGroup);
    close->setObjectName(QStringLiteral("menu_close"));
    close->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("menu_options"));
    QAction* preferences = options->addAction(QStringLiteral("&Preferences"), this, [] {
        WindowRegistry::instance().show(WindowKinds::pskOptions);
    });
    preferences->setObjectName(QStringLiteral("menu_preferences"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menu_help"));
    QAction* helpPage = help->addAction(QStringLiteral("&Help"), this,
                                        [this] { HelpWindow::showPage(objectName()); });
    helpPage->setObjectName(QStringLiteral("menu_helphelp"));
    helpPage->setShortcut(QKeySequence(Qt::Key_F1));

    sendMenu = menuBar()->addMenu(QStringLiteral("&send"));
    sendMenu->setObjectName(QStringLiteral("menu_send"));
    QAction* paste = sendMenu->addAction(QStringLiteral("&Paste Clipboard"), this,
                                         &PskTerminalWindow::pasteClipboard);
    paste->setObjectName(QStringLiteral("menu_pasteclipboard"));
}

void PskTerminalWindow::connectModem() {
    connect(psk.get(), &PskModem::OnImd, this,
            [this](int value) { imd->setText(QString::number(value)); });
    connect(psk.get(), &PskModem::OnRxChar, this, &PskTerminalWindow::received);
    connect(psk.get(), &PskModem::OnTxState, this, [this](int state) {
        if (state == 0 || state == 1)
            showTransmitState(psk->transmitting());
    });
    connect(psk.get(), &PskModem::transmitAborted, this, [this](const QString& notSent) {
        echoSent();
        echoWaiting.clear();
        if (!notSent.isEmpty())
            statusBar()->showMessage(
                tr("The transmission was stopped; not sent: \"%1\"").arg(notSent.simplified()));
    });
    connect(psk.get(), &PskModem::watchdogStopped, this,
            [this](int seconds, const QString& notSent) {
                statusBar()->showMessage(
                    tr("The transmit watchdog stopped a transmission after %1 s; not sent: \"%2\"")
                        .arg(seconds)
                        .arg(notSent.simplified()));
            });
    connect(&cycle, &PskTransmitCycle::textWaiting, this, [this](int characters) {
        statusBar()->showMessage(
            tr("%1 typed characters wait for the next transmission (Enter or TX sends them).")
                .arg(characters));
    });
    connect(&cycle, &PskTransmitCycle::textSent, this, &PskTerminalWindow::textSent);
    connect(psk.get(), &PskModem::OnTxRxFrequency, this, [this](int hertz) {
        psk->setRxFrequency(0, hertz);
        psk->setTxFrequency(psk->RxFrequency(0));
        receiveFrequency->setText(QString::number(hertz));
        transmitFrequency->setText(QString::number(hertz));
        imd->clear();
    });
    connect(psk.get(), &PskModem::OnRxFrequency, this, [this](int hertz) {
        psk->setRxFrequency(0, hertz);
        receiveFrequency->setText(QString::number(hertz));
        imd->clear();
    });
    connect(psk.get(), &PskModem::pttFailed, this,
            [this](const QString& message) { statusBar()->showMessage(message); });
    connect(&cycle, &PskTransmitCycle::cycleEnded, this, [this] {
        setReceiveColour(Qt::black);
        emit transmitCycleEnded();
    });
}

void PskTerminalWindow::startUp() {
    WindowRegistry& registry = WindowRegistry::instance();
    for (const QString& kind : {WindowKinds::pskNetCheckIns, WindowKinds::pskNetMember})
        if (QWidget* window = registry.get(kind))
            window->show();
    placeMemberWindow();
    modemRangeLow = 500;
    modemRangeHigh = 2500;
    initialiseModem();
    const Result<bool> loaded = loadSettingsFile();
    if (!loaded)
        statusBar()->showMessage(loaded.errorMessage());
    // The stored keying line from the first start on; COM1 with DTR until one was stored.
    if (loaded.ok() && loaded.value())
        applyStoredPtt();
    else
        psk->SetPtt(PttDefaultPort, PttDefaultLine);
    psk->ptt().setWatchdogSeconds(PskWatchdogPreference::seconds());
    move(pixelsFromTwips(settings.terminalLeft, settings.terminalTop));
    placeMemberWindow();
    if (QWidget* commands = registry.get(WindowKinds::pskNetCommands))
        commands->show();
}

void PskTerminalWindow::initialiseModem() {
    psk->setAudioLevel(1000);
    psk->setChannelOn(0, true);
    psk->setInitA(1);
    psk->setInitB(27);
    psk->setAfcLimit(0, 100);
    psk->setRxFrequency(0, 1500);
    psk->setInitF(0, 45);
    psk->InitRange(modemRangeLow, modemRangeHigh);
    psk->setMode(0, Qpsk63);
    psk->InitD(1, 0, 1, 255);
    psk->InitE(1, 0);
    psk->InitC(-1, 1);
    psk->setInitB(27);
    psk->setSquelchThreshold(0, 0);
    psk->setSquelchSpeed(0, 0);
    psk->setAudioLevel(1000);
}

void PskTerminalWindow::applyStoredPtt() {
    psk->SetPtt(settings.pttPort, settings.pttLine);
    psk->ptt().setWatchdogSeconds(PskWatchdogPreference::seconds());
}

Result<> PskTerminalWindow::loadPskSettings() {
    if (const Result<bool> loaded = loadSettingsFile(); !loaded)
        return Failure(loaded.errorMessage());
    return {};
}

Result<bool> PskTerminalWindow::loadSettingsFile() {
    const Result<bool> loaded = PskSettingsFile().load(settings);
    if (!loaded)
        return loaded;
    showMode(settings.mode);
    const QString operatorCall = withoutTrailingBlanks(settings.callsign).toUpper();
    // The Morse identification after a tune uses the call sign as it is now.
    psk->setCallSign(
        settings.callsign.leftJustified(PskSettings::ShortTextWidth, QLatin1Char(' ')));
    setWindowTitle(QStringLiteral("%1'S RERarad")
                       .arg(operatorCall.isEmpty() ? QStringLiteral("N0CALL") : operatorCall));
    psk->setSquelchThreshold(0, settings.squelch);
    psk->setSquelchSpeed(0, settings.squelchSpeed);
    psk->setAfcLimit(0, settings.afcLimit);
    receiveControls->showSettings();
    QWidget* netControl = companion(WindowKinds::pskNetCheckIns);
    if (netControl != nullptr && netControl->isVisible()) {
        if (settings.dockNetWindow != 0)
            netControl->move(frameGeometry().right() + 2, y());
        else
            netControl->move(pixelsFromTwips(settings.netControlLeft, settings.netControlTop));
    }
    return loaded;
}

Result<> PskTerminalWindow::savePskSettings() {
    return PskSettingsFile().save(settings);
}

int PskTerminalWindow::mode() const {
    return settings.mode;
}

void PskTerminalWindow::showMode(int newMode) {
    if (newMode != Bpsk31 && newMode != Qpsk63)
        return;
    psk->setMode(0, newMode);
    modeDisplay->setText(newMode == Bpsk31 ? QStringLiteral("BPSK31") : QStringLiteral("QPSK63"));
}

quint64 PskTerminalWindow::transmitText(const QString& text) {
    queueEcho(text);
    return cycle.transmitText(text, mode());
}

void PskTerminalWindow::abortTransmission() {
    cycle.abort();
}

void PskTerminalWindow::closeEvent(QCloseEvent* event) {
    // However the window goes, the transmitter must not stay keyed.
    arrangeTimer.stop();
    cycle.abort();
    QMainWindow::closeEvent(event);
}

void PskTerminalWindow::mousePressEvent(QMouseEvent* event) {
    WindowRegistry& registry = WindowRegistry::instance();
    for (const QString& kind :
         {WindowKinds::pskNetCommands, WindowKinds::pskNetCheckIns, WindowKinds::pskNetMember})
        if (QWidget* window = registry.get(kind))
            window->update();
    update();
    QMainWindow::mousePressEvent(event);
}

bool PskTerminalWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == typing && type == QEvent::KeyPress)
        return typed(static_cast<QKeyEvent*>(event));
    if (watched == receivePane->viewport() && type == QEvent::MouseButtonPress) {
        pause();
        return true;
    }
    if (watched == pausedPane->viewport() && type == QEvent::MouseButtonDblClick) {
        pickBufferWord(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    if (watched == unpauseLabel && type == QEvent::MouseButtonPress) {
        unpause();
        return true;
    }
    if (watched == modeDisplay && type == QEvent::MouseButtonDblClick) {
        toggleMode();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool PskTerminalWindow::typed(QKeyEvent* key) {
    if (key->matches(QKeySequence::Paste)) {
        pasteClipboard();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString text = enter ? QStringLiteral("\r") : key->text();
    queueEcho(text);
    for (const char code : Windows1252::encode(text))
        psk->QueueChar(static_cast<quint8>(code), false);
    // A line typed while receiving goes out at once; while sending, Enter only queues it.
    if (enter && !txActive) {
        psk->StartTx(mode());
        cycle.finishWhenSent(mode());
    }
    return false;
}

void PskTerminalWindow::pasteClipboard() {
    QString text = QApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    typing->setFocus(Qt::OtherFocusReason);
    for (const QChar character : text) {
        const bool lineEnd = character == QLatin1Char('\r') || character == QLatin1Char('\n');
        const int key = lineEnd ? int(Qt::Key_Return) : 0;
        const QString keyText = lineEnd ? QStringLiteral("\r") : QString(character);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        QApplication::sendEvent(typing, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText);
        QApplication::sendEvent(typing, &release);
    }
}

void PskTerminalWindow::received(int code) {
    if (code == PskReceiveRules::Backspace)
        return;
    if (const std::optional<QString> shown = PskReceiveRules::shownText(code)) {
        QTextCursor end(receivePane->document());
        end.movePosition(QTextCursor::End);
        end.insertText(*shown, QTextCharFormat());
        trimReceivePane();
    }
    // Net control reads its frames from every character, shown or not.
    emit characterReceived(PskReceiveRules::character(code));
    signalLevel->setText(QString::number(psk->SignalLevel(0)));
    receiveFrequency->setText(QString::number(psk->RxFrequency(0)));
    transmitFrequency->setText(QString::number(psk->TxFrequency()));
    receivePane->moveCursor(QTextCursor::End);
}

void PskTerminalWindow::queueEcho(const QString& text) {
    if (echoWaiting.isEmpty())
        echoPosition = psk->queuedCharacters();
    // One character a byte, as the modem queues them.
    echoWaiting += Windows1252::decode(Windows1252::encode(text));
    echoTimer.start();
}

void PskTerminalWindow::echoSent() {
    const quint64 sent = psk->sentCharacters();
    QString shown;
    while (echoPosition < sent && !echoWaiting.isEmpty()) {
        const QChar character = echoWaiting.front();
        echoWaiting.remove(0, 1);
        ++echoPosition;
        const int code = static_cast<quint8>(Windows1252::encode(QString(character)).front());
        if (const std::optional<QString> text = PskReceiveRules::shownText(code))
            shown += *text;
    }
    if (echoWaiting.isEmpty())
        echoTimer.stop();
    if (shown.isEmpty())
        return;
    QTextCharFormat echo;
    echo.setForeground(echoColour());
    QTextCursor end(receivePane->document());
    end.movePosition(QTextCursor::End);
    end.insertText(shown, echo);
    trimReceivePane();
    receivePane->moveCursor(QTextCursor::End);
}

void PskTerminalWindow::trimReceivePane() {
    QTextDocument* document = receivePane->document();
    const int excess = document->characterCount() - receivePaneLimit;
    if (excess <= 0)
        return;
    // Drop whole lines where there are lines, a tenth more than needed, so trims stay rare.
    QTextCursor cut(document);
    cut.setPosition(std::min(excess + receivePaneLimit / 10, document->characterCount() - 1),
                    QTextCursor::KeepAnchor);
    if (cut.block().next().isValid() && cut.block().position() > 0)
        cut.setPosition(cut.block().position(), QTextCursor::KeepAnchor);
    if (cut.position() < excess)
        cut.setPosition(excess, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

void PskTerminalWindow::pause() {
    pausedPane->setPlainText(receivePane->toPlainText());
    receiveStack->setCurrentIndex(1);
    unpauseLabel->show();
    pausedPane->show();
    pausedPane->moveCursor(QTextCursor::End);
}

void PskTerminalWindow::unpause() {
    pausedPane->hide();
    unpauseLabel->hide();
    receiveStack->setCurrentIndex(0);
    receivePane->moveCursor(QTextCursor::End);
    typing->setFocus(Qt::OtherFocusReason);
    typing->moveCursor(QTextCursor::End);
}

void PskTerminalWindow::pickBufferWord(const QPoint& position) {
    QTextCursor word = pausedPane->cursorForPosition(position);
    word.select(QTextCursor::WordUnderCursor);
    pausedPane->setTextCursor(word);
    bufferWord->setText(withoutTrailingBlanks(word.selectedText()));
}

void PskTerminalWindow::toggleMode() {
    const int newMode = psk->Mode(0) == Qpsk63 ? Bpsk31 : Qpsk63;
    showMode(newMode);
    settings.mode = static_cast<qint16>(newMode);
    // Stored at once, so a crash or a quick exit does not forget the switch.
    report(savePskSettings());
}

void PskTerminalWindow::setReceiveColour(const QColor& colour) {
    QPalette palette = receivePane->palette();
    palette.setColor(QPalette::Text, colour);
    receivePane->setPalette(palette);
}

void PskTerminalWindow::transmit() {
    psk->StartTx(mode());
    typing->setFocus(Qt::OtherFocusReason);
    setReceiveColour(QColor(0, 0, 255));
}

void PskTerminalWindow::receive() {
    typing->setFocus(Qt::OtherFocusReason);
    cycle.finishWhenSent(mode());
}

void PskTerminalWindow::toggleAudio() {
    audioToggle = audioToggle == 400 ? 1000 : 400;
    psk->setAudioLevel(audioToggle);
}

void PskTerminalWindow::clearPanes() {
    receivePane->clear();
    typing->clear();
}

void PskTerminalWindow::toggleNetWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    QWidget* netControl = registry.get(WindowKinds::pskNetCheckIns);
    QWidget* commands = registry.get(WindowKinds::pskNetCommands);
    QWidget* member = registry.get(WindowKinds::pskNetMember);
    const bool show = netControl == nullptr || !netControl->isVisible();
    for (QWidget* window : {netControl, commands, member})
        if (window != nullptr)
            window->setVisible(show);
    netButton->setText(show ? QStringLiteral("&NCS/Hide") : QStringLiteral("&NCS/Show"));
    if (show) {
        placeMemberWindow();
        activateWindow();
        raise();
    }
}

void PskTerminalWindow::closeGroup() {
    closeCompanion(WindowKinds::pskNetCommands);
    closeCompanion(WindowKinds::pskNetCheckIns);
    closeCompanion(WindowKinds::pskNetMember);
    close();
}

void PskTerminalWindow::exitProgram() {
    close();
    CloseAllAndEnd(true);
}

void PskTerminalWindow::placeMemberWindow() {
    if (QWidget* member = companion(WindowKinds::pskNetMember))
        member->move(x(), frameGeometry().bottom() + 1);
}

void PskTerminalWindow::arrange() {
    const double twips = twipsPerPixel();
    QWidget* netControl = companion(WindowKinds::pskNetCheckIns);
    const bool netVisible = netControl != nullptr && netControl->isVisible();
    if (netVisible && settings.dockNetWindow == 1 && !netControl->isMinimized()) {
        netControl->move(frameGeometry().right() + 2, y());
    } else if (netVisible) {
        const qint16 left = PskSettings::clampedTwips(netControl->x() * twips);
        const qint16 top = PskSettings::clampedTwips(netControl->y() * twips);
        if (left != settings.netControlLeft || top != settings.netControlTop) {
            settings.netControlLeft = left;
            settings.netControlTop = top;
            placeMemberWindow();
            report(savePskSettings());
        }
    }
    if (isMinimized()) {
        if (netVisible)
            netControl->showMinimized();
        return;
    }
    const qint16 left = PskSettings::clampedTwips(x() * twips);
    const qint16 top = PskSettings::clampedTwips(y() * twips);
    if (left != settings.terminalLeft || top != settings.terminalTop) {
        settings.terminalLeft = left;
        settings.terminalTop = top;
        placeMemberWindow();
        report(savePskSettings());
    }
    if (QWidget* commands = companion(WindowKinds::pskNetCommands); commands && netControl)
        commands->move(netControl->x(), netControl->frameGeometry().bottom() + 1);
}

void PskTerminalWindow::showTransmitState(bool on) {
    txActive = on;
    transmitIndicator->setText(on ? tr("TX") : tr("RX"));
    transmitIndicator->setStyleSheet(
        on ? QStringLiteral("QLabel { background: #e00000; color: white; }")
           : QStringLiteral("QLabel { background: #00a000; color: white; }"));
}

void PskTerminalWindow::report(const Result<>& result) {
    if (!result)
        statusBar()->showMessage(result.errorMessage());
}

double PskTerminalWindow::twipsPerPixel() const {
    const QScreen* shown = screen();
    const double dotsPerInch = shown != nullptr ? shown->logicalDotsPerInch() : 96.0;
    return TwipsPerInch / (dotsPerInch > 0 ? dotsPerInch : 96.0);
}

QPoint PskTerminalWindow::pixelsFromTwips(int left, int top) const {
    const double twips = twipsPerPixel();
    return {qRound(left / twips), qRound(top / twips)};
}
