#pragma once

#include "psk31/terminal/PskReceiveRules.h"
#include "psk31/terminal/PskTransmitCycle.h"
#include "shell/Result.h"

#include <QMainWindow>
#include <QTimer>
#include <memory>

class ModemAudio;
class PskModem;
class PskReceiveControls;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
struct PskSettings;

// The PSK31 terminal "Tonewick": typed text goes to the modem, received text shows in the
// receive pane, and the buttons call CQ, identify, tune and abort. It keeps its companion
// net-control windows (found by kind in the window registry) arranged around it.
// Closing it by any path stops the transmitter and releases the PTT line. UI thread only.
class PskTerminalWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int ArrangeMilliseconds = 500;

    explicit PskTerminalWindow(std::unique_ptr<PskModem> modem, QWidget* parent = nullptr);
    ~PskTerminalWindow() override;

    // Connects the modem to the sound card (not done in tests, which feed the modem directly).
    void startSoundCard();
    // Opens the sound devices of the settings again, when the card runs and is not sending.
    void restartSoundCard();

    // For the net-control windows. transmitText runs one transmit cycle: queue the text, key up,
    // wait (the window stays live) until it has gone out, return to receive, then
    // transmitCycleEnded(). Text sent while a cycle waits joins that cycle; text sent while the
    // transmitter winds down goes out in the same transmission or a new one right after.
    // textSent() reports the returned ticket once that text is out or was thrown away.
    // abortTransmission() stops it and ends the wait.
    quint64 transmitText(const QString& text);
    void abortTransmission();
    // 1 while the modem reports transmit, else 0.
    bool TxActive() const { return txActive; }
    // The current mode: 0 BPSK31, 9 QPSK63.
    int mode() const;

    PskModem& modem() { return *psk; }
    // Reads "tonewick.ini" into the program's record and applies mode, squelch, AFC and the
    // net-control window's place. The PTT line is left alone.
    Result<> loadPskSettings();
    Result<> savePskSettings();
    // Sets the modem's mode and the mode display (0 BPSK31, 9 QPSK63; others change nothing).
    void showMode(int mode);
    // How many characters the receive pane keeps; the oldest go first.
    void setReceivePaneLimit(int characters) { receivePaneLimit = characters; }
    // Keys through the stored port and line.
    void applyStoredPtt();
    // The colour of sent text echoed in the receive pane.
    static QColor echoColour() { return QColor(0xc0, 0x00, 0x00); }

signals:
    // Every received character but a backspace, after the receive pane has shown it.
    void characterReceived(QChar character);
    void transmitCycleEnded();
    void textSent(quint64 ticket, bool onAir);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void connectModem();
    void startUp();
    void initialiseModem();
    // Loads and applies the file; true when it held any settings.
    Result<bool> loadSettingsFile();

    bool typed(QKeyEvent* key);
    void pasteClipboard();
    void received(int code);
    // Sent text is shown in the receive pane, in its own colour, as it goes on the air.
    void queueEcho(const QString& text);
    void echoSent();
    void trimReceivePane();
    void pause();
    void unpause();
    void pickBufferWord(const QPoint& position);
    void toggleMode();
    void setReceiveColour(const QColor& colour);

    void transmit();
    void receive();
    void toggleAudio();
    void clearPanes();
    void toggleNetWindows();
    void closeGroup();
    void exitProgram();
    void arrange();
    void placeMemberWindow();
    void report(const Result<>& result);
    void showTransmitState(bool on);

    double twipsPerPixel() const;
    QPoint pixelsFromTwips(int left, int top) const;

    std::unique_ptr<PskModem> psk;
    std::unique_ptr<ModemAudio> audio;
    PskTransmitCycle cycle;
    PskSettings& settings;
    QTimer arrangeTimer;
    QTimer echoTimer;
    QString echoWaiting;
    // The modem's count of characters on the air when the first waiting one is.
    quint64 echoPosition = 0;
    bool txActive = false;
    int audioToggle = 0;
    int receivePaneLimit = PskReceiveRules::PaneLimit;
    int modemRangeLow = 0;
    int modemRangeHigh = 0;

    QPlainTextEdit* typing = nullptr;
    QPlainTextEdit* receivePane = nullptr;
    QPlainTextEdit* pausedPane = nullptr;
    QStackedWidget* receiveStack = nullptr;
    QLabel* unpauseLabel = nullptr;
    QLabel* modeDisplay = nullptr;
    QLabel* signalLevel = nullptr;
    QLabel* imd = nullptr;
    QLabel* receiveFrequency = nullptr;
    QLabel* transmitFrequency = nullptr;
    QLabel* bufferWord = nullptr;
    QLabel* transmitIndicator = nullptr;
    QPushButton* netButton = nullptr;
    PskReceiveControls* receiveControls = nullptr;
    QMenu* sendMenu = nullptr;
};
