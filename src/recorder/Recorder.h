#pragma once

#include "CaptureDevice.h"
#include "DcOffsetCorrector.h"
#include "LevelRange.h"
#include "OutputFormat.h"
#include "RecordBufferPool.h"
#include "RecorderState.h"
#include "RecordingLog.h"
#include "RollOverSchedule.h"
#include "Squelch.h"
#include "StagingBuffer.h"
#include "WavFileWriter.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <optional>

// The recording engine: one output file per Open, fed by the capture device through DC
// offset correction and the squelch. Lives on and is called from the user-interface thread.
class Recorder : public QObject {
    Q_OBJECT

public:
    static constexpr int DeviceBuffers = 10;
    static constexpr int SpareBuffers = 5;
    static constexpr double DiskNearlyFullFraction = 0.02;
    // How often the file's sizes are brought up to date on disk while it is open.
    static constexpr int CheckpointIntervalMs = 500;
    // A roll-over the folder refused is tried again after this long.
    static constexpr int RollOverRetrySeconds = 60;

    using FreeSpaceProbe = std::function<std::optional<double>(const QString& path)>;

    Recorder(std::unique_ptr<CaptureDevice> device, const CalibrationRecord& calibration = {},
             LogWriteErrorHandler* logErrorHandler = nullptr, QObject* parent = nullptr);
    ~Recorder() override;

    // Idle only: opens the capture device ahead of the file, so a missing card is reported
    // before the operator names a file. closeDevice() gives it up when no file follows.
    bool openDevice(const WaveFormat& input);
    void closeDevice();
    // Idle only; opens the device first unless openDevice() did. outputKind is what the
    // operator chose (PCM when compression is off). A recording or log already under these
    // names is replaced only when existing says so.
    bool open(const QString& wavPath, const WaveFormat& input, OutputFormat::Kind outputKind,
              ExistingFile existing = ExistingFile::Keep);
    void record();
    void stop();
    void close();

    RecorderState state() const { return currentState; }
    void setSquelchSettings(const SquelchSettings& settings);
    const SquelchSettings& squelchSettings() const { return settings; }
    void setCalibrationMode(CalibrationRecord::Mode mode);
    // Takes effect at the next Open.
    void setRollOver(RollOverSchedule::Period period) { rollOverPeriod = period; }
    const CalibrationRecord& calibration() const { return corrector.calibration(); }

    qint64 elapsedFrames() const { return squelch ? squelch->elapsedFrames() : 0; }
    qint64 recordedFrames() const { return squelch ? squelch->recordedFrames() : 0; }
    bool squelchOpen() const { return squelch && squelch->isOpen(); }
    WaveFormat outputFormat() const { return writer->format(); }
    QString wavPath() const { return outputPath; }
    QString logPath() const { return log.path(); }
    int allocatedBuffers() const { return pool.allocatedCount(); }
    int spareBuffers() const { return pool.spareCount(); }
    const CaptureDevice& captureDevice() const { return *device; }

    void setFreeSpaceProbe(FreeSpaceProbe probe) { freeSpaceProbe = std::move(probe); }
    void refreshFreeSpace();
    std::optional<double> freeSpaceFraction() const { return freeFraction; }
    QString freeSpaceReport() const;

signals:
    void stateChanged(RecorderState state);
    // Shown to the operator in a warning box; an empty title means none.
    void message(const QString& title, const QString& text);
    void levelRangeChanged(const LevelRange& range);
    void channelMeansChanged(const ChannelMeans& means);
    void calibrationChanged(const CalibrationRecord& calibration);
    void squelchOpenChanged(bool open);
    void logCleared();
    void logLineAdded(const QString& line);
    void inputEnded();

private:
    void onBuffersFilled();
    void drainFilledBuffers();
    void handle(RecordBuffer* buffer);
    int rollOverFrame(const RecordBuffer& buffer);
    void rollOver();
    bool openOutput(const QString& wavPath, ExistingFile existing, const QDateTime& start);
    std::optional<QString> reserveNames(const QString& wavPath);
    bool outputIntact() const;
    void checkOutputIntact();
    bool restoreOutput();
    void reportWriteFailure();
    void checkDiskSpace();
    void returnBuffer(RecordBuffer* buffer);
    void addSpareToDevice();
    void checkpoint();
    void pauseWithMessage(const QString& text);
    void addLogLine(const Transmission& transmission);
    bool cutOffShort(const Transmission& transmission);
    void holdBackYoungTransmission(bool squelchOpen);
    void releaseTransmissionLongEnough();
    qint64 minimumTransmissionFrames() const;
    void setState(RecorderState state);
    void abandonOpen();
    void onInputLost(const QString& name);
    void onInputBack(const QString& name);
    bool addLogNote(const QString& text);
    // Appends the line to the log and shows it. False when the operator chose Abort at a write
    // failure: the recording then ends.
    bool appendToLog(const QString& line);

    std::unique_ptr<CaptureDevice> device;
    RecordBufferPool pool;
    DcOffsetCorrector corrector;
    SquelchSettings settings;
    // Replaced at every Open and roll-over; a PCM writer with no file until the first.
    std::unique_ptr<RecordingFileWriter> writer =
        std::make_unique<WavFileWriter>(WaveFormat(), nullptr);
    StagingBuffer staging{*writer};
    RecordingLog log;
    std::unique_ptr<Squelch> squelch;
    WaveFormat inputFormat;
    OutputFormat::Kind outputKind = OutputFormat::Pcm;
    QString outputPath;
    QString firstPath;
    RollOverSchedule::Period rollOverPeriod = RollOverSchedule::Never;
    QDateTime nextRollOver;
    bool deviceOpen = false;
    RecorderState currentState = RecorderState::Idle;
    FreeSpaceProbe freeSpaceProbe;
    std::optional<double> freeFraction;
    bool deviceOpenFlag = false;
    bool stopping = false;
    bool outputMissing = false;
    bool rollOverFailing = false;
    bool pausedForInput = false;
    // Whether the file's start time has been taken from its first block of audio.
    bool startStamped = false;
    // When the current file began at a roll-over: a transmission going on across it is whole
    // however little of it falls on either side.
    QDateTime fileBoundary;
    bool rollingOver = false;
    QElapsedTimer sinceCheckpoint;
};
