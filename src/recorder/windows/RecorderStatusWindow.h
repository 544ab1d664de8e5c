#pragma once

#include "recorder/LevelRange.h"
#include "recorder/LogWriteErrorHandler.h"
#include "recorder/OutputFormat.h"
#include "recorder/Recorder.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ClockDisplay;
class IndicatorStrip;
class LogDisplayWindow;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QToolButton;
class QSlider;
class QTimer;
class ScopeView;
class ToneBeep;
class VoxletSettings;

// "Recorder Status": the recorder's controls, level scope, clocks and indicators. Commands act
// only while their button is enabled, whether given by button, menu or key.
class RecorderStatusWindow : public QMainWindow, private LogWriteErrorHandler {
    Q_OBJECT

public:
    using WavPathChooser = std::function<QString()>;
    using FormatChooser = std::function<std::optional<OutputFormat::Kind>(const WaveFormat&)>;

    RecorderStatusWindow(VoxletSettings& settings, std::unique_ptr<CaptureDevice> device,
                         QWidget* parent = nullptr);
    ~RecorderStatusWindow() override;

    // The save dialog and the compression chooser, replaceable so the window can be driven
    // without them.
    void setWavPathChooser(WavPathChooser chooser);
    void setFormatChooser(FormatChooser chooser);

    Recorder& recorder();
    // The PCM format an Open now would capture in, from the rate list and the radio buttons.
    WaveFormat inputFormat() const;
    void bringToFront();

public slots:
    void openFile();
    // Opens a recording named by date and time in the default folder and records, asking
    // nothing: for a machine that records unattended.
    void recordUnattended();
    // Ends an open recording as Stop and Close would, then the program, whatever is enabled.
    void finishAndExit();
    void record();
    void stop();
    void closeFile();
    void exitProgram();
    void displayLog();
    void showOptions();
    void showAbout();

signals:
    // Exit was given while it is enabled; the program ends.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Answer logWriteFailed(const QString& message) override;

    QWidget* createControls();
    QWidget* createFormatControls();
    QWidget* createClocks();
    QWidget* createScope();
    QWidget* createButtons();
    QWidget* createCalibrationControls();
    void createMenus();
    void createAccelerators();

    void openRecording(const QString& path, const WaveFormat& input, OutputFormat::Kind kind,
                       ExistingFile existing);
    void applyState(RecorderState state);
    void showMessage(const QString& title, const QString& text);
    void drawScopeColumn();
    void tickClocks();
    void squelchMoved(int percent);
    void squelchSet(int percent);
    void pushSquelchSettings();
    void writeExitSettings();

    VoxletSettings& m_settings;
    std::unique_ptr<Recorder> m_recorder;
    WavPathChooser m_chooseWavPath;
    FormatChooser m_chooseFormat;
    ToneBeep* m_beep;

    QLabel* m_freeSpace = nullptr;
    QComboBox* m_sampleRates = nullptr;
    QButtonGroup* m_channels = nullptr;
    QButtonGroup* m_resolution = nullptr;
    ClockDisplay* m_timeClock = nullptr;
    ClockDisplay* m_elapsedClock = nullptr;
    ClockDisplay* m_recordedClock = nullptr;
    ScopeView* m_scope = nullptr;
    IndicatorStrip* m_squelchIndicator = nullptr;
    IndicatorStrip* m_recordingIndicator = nullptr;
    QSlider* m_squelch = nullptr;
    QLabel* m_squelchValue = nullptr;
    QButtonGroup* m_calibrationModes = nullptr;
    QLabel* m_meanLeft = nullptr;
    QLabel* m_meanRight = nullptr;
    QToolButton* m_openButton = nullptr;
    QToolButton* m_recordButton = nullptr;
    QToolButton* m_stopButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    QToolButton* m_exitButton = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_closeAction = nullptr;
    QAction* m_exitAction = nullptr;

    QTimer* m_scopeTimer;
    QTimer* m_clockTimer;
    int m_scrollTimeMs;
    int m_logScroll;
    int m_clockTicks = 0;
    LevelRange m_latestLevels;
    RecorderState m_state = RecorderState::Idle;
    bool m_paused = false;
    QPointer<LogDisplayWindow> m_logDisplay;
};
