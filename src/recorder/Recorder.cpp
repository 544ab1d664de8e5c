#include "Recorder.h"

#include "FreeSpace.h"
#include "LogRecovery.h"
#include "OpenFileLink.h"
#include "RecordBuffer.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <utility>

Recorder::Recorder(std::unique_ptr<CaptureDevice> captureDevice,
                   const CalibrationRecord& calibration, LogWriteErrorHandler* logErrorHandler,
                   QObject* parent)
    : QObject(parent), device(std::move(captureDevice)), corrector(calibration),
      log(logErrorHandler), freeSpaceProbe(&FreeSpace::fractionFor) {
    connect(device.get(), &CaptureDevice::buffersFilled, this, &Recorder::onBuffersFilled,
            Qt::QueuedConnection);
    connect(device.get(), &CaptureDevice::inputEnded, this, &Recorder::inputEnded,
            Qt::QueuedConnection);
    connect(device.get(), &CaptureDevice::inputLost, this, &Recorder::onInputLost,
            Qt::QueuedConnection);
    connect(device.get(), &CaptureDevice::inputBack, this, &Recorder::onInputBack,
            Qt::QueuedConnection);
}

Recorder::~Recorder() {
    if (currentState == RecorderState::Recording)
        stop();
    if (currentState == RecorderState::Ready)
        close();
    closeDevice();
}

bool Recorder::openDevice(const WaveFormat& input) {
    if (currentState != RecorderState::Idle)
        return false;
    if (deviceOpen)
        closeDevice();
    if (const Outcome opened = device->open(input); !opened) {
        emit message(opened.errorTitle(), opened.errorText());
        return false;
    }
    inputFormat = input;
    deviceOpen = true;
    return true;
}

void Recorder::closeDevice() {
    if (!deviceOpen)
        return;
    device->close();
    deviceOpen = false;
}

bool Recorder::open(const QString& wavPath, const WaveFormat& input, OutputFormat::Kind chosenKind,
                    ExistingFile existing) {
    if (currentState != RecorderState::Idle)
        return false;
    if (RecordingLog::sharesPathWithLog(wavPath)) {
        closeDevice();
        emit message(QStringLiteral("File Open Error"),
                     QStringLiteral("'%1' would be its own log; give it a name ending in .WAV.")
                         .arg(QDir::toNativeSeparators(wavPath)));
        return false;
    }
    if (!(deviceOpen && inputFormat == input) && !openDevice(input))
        return false;
    outputKind = chosenKind;
    if (!OutputFormat::createWriter(outputKind, input)) {
        const QString failure =
            OutputFormat::choicesFor(input).contains(outputKind)
                ? QStringLiteral("The system is unable to allocate resources.")
                : QStringLiteral("The requested operation cannot be performed.");
        emit message(QString(), failure + QStringLiteral("Compression not enabled."));
        outputKind = OutputFormat::Pcm;
    }
    squelch = std::make_unique<Squelch>(input, staging);
    squelch->setSettings(settings);
    connect(squelch.get(), &Squelch::openChanged, this, &Recorder::holdBackYoungTransmission);
    connect(squelch.get(), &Squelch::openChanged, this, &Recorder::squelchOpenChanged);
    connect(squelch.get(), &Squelch::transmissionEnded, this, &Recorder::addLogLine);
    startStamped = false;
    if (!openOutput(wavPath, existing, QDateTime::currentDateTime())) {
        abandonOpen();
        return false;
    }
    firstPath = wavPath;
    nextRollOver = QDateTime();
    fileBoundary = QDateTime();
    outputMissing = false;
    rollOverFailing = false;
    for (int count = 0; count < DeviceBuffers; ++count)
        addSpareToDevice();
    for (int count = 0; count < SpareBuffers; ++count)
        pool.prepareSpare();
    deviceOpenFlag = true;
    freeFraction = 1.0;
    sinceCheckpoint.start();
    setState(RecorderState::Ready);
    return true;
}

bool Recorder::openOutput(const QString& wavPath, ExistingFile existing, const QDateTime& start) {
    const QString logPath = RecordingLog::pathFor(wavPath);
    // A recording a crash cut off gets its last log line back before anything else.
    if (existing == ExistingFile::Keep && QFileInfo::exists(wavPath) &&
        LogRecovery::recover(wavPath))
        emit message(QString(), QStringLiteral("The log of '%1' lacked its last transmission, "
                                               "which a crash cut off; the line is added.")
                                    .arg(QDir::toNativeSeparators(wavPath)));
    // A log without its recording belongs to someone else; it is not taken over unasked.
    if (existing == ExistingFile::Keep && QFileInfo::exists(logPath)) {
        emit message(QStringLiteral("File Open Error"),
                     QStringLiteral("Can't open log file: '%1' is there already.")
                         .arg(QDir::toNativeSeparators(logPath)));
        return false;
    }
    std::unique_ptr<RecordingFileWriter> fresh =
        OutputFormat::createWriter(outputKind, inputFormat);
    fresh->setStartTime(start);
    if (const Outcome opened = fresh->open(wavPath, existing); !opened) {
        emit message(QStringLiteral("File Open Error"), opened.errorText());
        return false;
    }
    staging.redirect(*fresh);
    writer = std::move(fresh);
    outputPath = wavPath;
    if (const Outcome started = log.start(logPath, existing); !started) {
        // The operator was shown why and chose Abort: no recording without its log.
        writer->finish();
        return false;
    }
    emit logCleared();
    return true;
}

void Recorder::abandonOpen() {
    writer->finish();
    log.close();
    closeDevice();
    squelch.reset();
}

void Recorder::record() {
    if (currentState != RecorderState::Ready)
        return;
    pausedForInput = false;
    if ((outputMissing || !outputIntact()) && !restoreOutput())
        return;
    // A pause for a full disk would otherwise come again at once, from the old figure.
    refreshFreeSpace();
    if (const Outcome resumed = writer->resume(); !resumed) {
        emit message(QString(), QStringLiteral("Recording stays paused. ") + resumed.errorText());
        return;
    }
    squelch->setSettings(settings);
    returnBuffer(squelch->start());
    if (const Outcome started = device->start(); !started) {
        emit message(started.errorTitle(), started.errorText());
        return;
    }
    setState(RecorderState::Recording);
}

void Recorder::stop() {
    if (currentState != RecorderState::Recording)
        return;
    if (const Outcome stopped = device->stop(); !stopped) {
        emit message(stopped.errorTitle(), stopped.errorText());
        return;
    }
    // The audio captured up to the Stop belongs to the transmission Stop ends.
    stopping = true;
    drainFilledBuffers();
    stopping = false;
    squelch->stop();
    // Staged audio goes to the file now, so a pause never holds audio only in memory.
    staging.writeOut();
    setState(RecorderState::Ready);
    checkpoint();
}

void Recorder::close() {
    if (currentState != RecorderState::Ready)
        return;
    deviceOpenFlag = false;
    staging.writeOut();
    if (!outputIntact())
        restoreOutput();
    returnBuffer(squelch->reset());
    // Idle before the reset, so the blocks the device hands back are released, not kept.
    setState(RecorderState::Idle);
    device->reset();
    drainFilledBuffers();
    closeDevice();
    pool.releaseSpares();
    writer->finish();
    reportWriteFailure();
    log.close();
    squelch.reset();
}

void Recorder::setSquelchSettings(const SquelchSettings& newSettings) {
    settings = newSettings;
    if (squelch) {
        // The hang time only changes when recording starts.
        SquelchSettings live = newSettings;
        live.delayMs = squelch->settings().delayMs;
        squelch->setSettings(live);
    }
}

void Recorder::setCalibrationMode(CalibrationRecord::Mode mode) {
    corrector.setMode(mode);
    emit calibrationChanged(corrector.calibration());
}

void Recorder::onBuffersFilled() {
    drainFilledBuffers();
    if (writer->isOpen() && sinceCheckpoint.elapsed() >= CheckpointIntervalMs)
        checkpoint();
    else
        reportWriteFailure();
}

void Recorder::drainFilledBuffers() {
    for (;;) {
        checkDiskSpace();
        RecordBuffer* buffer = device->takeFilled();
        if (!buffer)
            break;
        handle(buffer);
    }
}

void Recorder::handle(RecordBuffer* buffer) {
    if (currentState != RecorderState::Idle)
        addSpareToDevice();
    if (buffer->bytesRecorded == 0) {
        returnBuffer(buffer);
        return;
    }
    emit channelMeansChanged(
        corrector.process(buffer->data.data(), buffer->bytesRecorded, inputFormat));
    emit levelRangeChanged(LevelRange::of(buffer->data.data(), buffer->bytesRecorded, inputFormat));
    if (!std::exchange(startStamped, true))
        writer->setStartTime(
            buffer->timeStamp.addMSecs(-qint64(buffer->bytesRecorded / inputFormat.blockAlign) *
                                       1000 / inputFormat.samplesPerSecond));
    const int split = rollOverFrame(*buffer);
    if (split < 0) {
        returnBuffer(squelch->consume(buffer));
    } else {
        squelch->consumeUntil(*buffer, split);
        rollOver();
        returnBuffer(squelch->consumeFrom(buffer, split));
    }
    releaseTransmissionLongEnough();
}

// The first frame of the block at or after the next roll-over time, or -1 when the change
// does not fall in this block.
int Recorder::rollOverFrame(const RecordBuffer& buffer) {
    if (rollOverPeriod == RollOverSchedule::Never || !writer->isOpen())
        return -1;
    const int frames = buffer.bytesRecorded / inputFormat.blockAlign;
    const QDateTime blockStart =
        buffer.timeStamp.addMSecs(-qint64(frames) * 1000 / inputFormat.samplesPerSecond);
    if (!nextRollOver.isValid())
        nextRollOver = RollOverSchedule::nextBoundary(rollOverPeriod, blockStart);
    // After a pause across one or more changes the new file begins with this block, named
    // for the latest of them.
    for (QDateTime later = RollOverSchedule::nextBoundary(rollOverPeriod, nextRollOver);
         later <= blockStart; later = RollOverSchedule::nextBoundary(rollOverPeriod, later))
        nextRollOver = later;
    const qint64 untilChangeMs = blockStart.msecsTo(nextRollOver);
    const qint64 frame =
        std::max<qint64>(0, (untilChangeMs * inputFormat.samplesPerSecond + 999) / 1000);
    return frame < frames ? static_cast<int>(frame) : -1;
}

void Recorder::rollOver() {
    const QDateTime boundary = nextRollOver;
    const QString path = RollOverSchedule::pathFor(firstPath, boundary);
    // The current file is given up only once the next one exists.
    if (const std::optional<QString> refused = reserveNames(path)) {
        nextRollOver = boundary.addSecs(RollOverRetrySeconds);
        if (!rollOverFailing)
            emit message(QString(),
                         QStringLiteral("The next file could not be begun. %1 Recording goes on "
                                        "in '%2'; voxlet tries again every minute.")
                             .arg(*refused, QDir::toNativeSeparators(outputPath)));
        rollOverFailing = true;
        return;
    }
    rollOverFailing = false;
    nextRollOver = RollOverSchedule::nextBoundary(rollOverPeriod, boundary);
    rollingOver = true;
    squelch->rollOver(boundary);
    rollingOver = false;
    fileBoundary = boundary;
    staging.writeOut();
    writer->finish();
    reportWriteFailure();
    log.close();
    if (!openOutput(path, ExistingFile::Replace, boundary)) {
        // Nothing can take the audio any more: the recording ends here.
        QTimer::singleShot(0, this, [this] {
            stop();
            close();
        });
        return;
    }
    setState(currentState);
}

// Creates the recording and its log empty, so no one else takes the names in between.
std::optional<QString> Recorder::reserveNames(const QString& wavPath) {
    QStringList created;
    for (const QString& path : {wavPath, RecordingLog::pathFor(wavPath)}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            for (const QString& made : created)
                QFile::remove(made);
            return QStringLiteral("Can't create '%1': %2.")
                .arg(QDir::toNativeSeparators(path), file.errorString());
        }
        created << path;
    }
    return std::nullopt;
}

bool Recorder::outputIntact() const {
    return writer->isIntact() && (!log.isOpen() || log.isIntact());
}

void Recorder::checkOutputIntact() {
    if (outputMissing || !writer->isOpen() || outputIntact())
        return;
    outputMissing = true;
    const QString missing = OpenFileLink::missingText(outputPath);
    if (currentState == RecorderState::Recording)
        stop();
    emit message(QString(), QStringLiteral("Recording paused. %1 What was recorded is kept; "
                                           "Record puts it back and goes on once the folder "
                                           "is there again.")
                                .arg(missing));
}

// Brings the recording and its log back under their names; false, with a message, while
// that cannot be done.
bool Recorder::restoreOutput() {
    Outcome restored = writer->isIntact() ? Outcome::success() : writer->restore();
    if (restored && log.isOpen() && !log.isIntact())
        restored = log.restore();
    if (!restored) {
        emit message(QString(), OpenFileLink::missingText(outputPath) + QLatin1Char(' ') +
                                    restored.errorText());
        return false;
    }
    outputMissing = false;
    writer->checkpoint();
    reportWriteFailure();
    return true;
}

void Recorder::checkDiskSpace() {
    if (stopping || !deviceOpenFlag || !freeFraction || *freeFraction > DiskNearlyFullFraction)
        return;
    deviceOpenFlag = false;
    pauseWithMessage(QStringLiteral("Recording paused. Disk nearly full."));
}

void Recorder::pauseWithMessage(const QString& text) {
    stop();
    emit message(QString(), text);
}

void Recorder::checkpoint() {
    staging.writeOut();
    checkOutputIntact();
    writer->checkpoint();
    sinceCheckpoint.start();
    refreshFreeSpace();
    reportWriteFailure();
    if (currentState == RecorderState::Recording && writer->nearSizeLimit())
        pauseWithMessage(QStringLiteral("Recording paused. The WAV file has reached its size "
                                        "limit of 4 GB; close it and open a new one."));
}

// Audio that did not reach the file is gone; the counts follow the file, and recording
// pauses so the operator learns of it at once.
void Recorder::reportWriteFailure() {
    const std::optional<QString> failure = writer->takeFailure();
    if (!failure)
        return;
    if (squelch)
        squelch->setRecordedFrames((writer->acceptedInputBytes() + staging.count()) /
                                   inputFormat.blockAlign);
    if (currentState == RecorderState::Recording)
        pauseWithMessage(QStringLiteral("Recording paused. ") + *failure);
    else
        emit message(QString(), *failure);
}

void Recorder::refreshFreeSpace() {
    freeFraction = freeSpaceProbe(outputPath);
}

QString Recorder::freeSpaceReport() const {
    const quint32 rate = writer->isOpen() ? writer->format().averageBytesPerSecond
                                          : inputFormat.averageBytesPerSecond;
    return FreeSpace::reportText(outputPath, rate, freeFraction);
}

void Recorder::returnBuffer(RecordBuffer* buffer) {
    if (!buffer)
        return;
    if (currentState == RecorderState::Idle)
        pool.release(buffer);
    else
        pool.putSpare(buffer);
}

void Recorder::addSpareToDevice() {
    RecordBuffer* buffer = pool.takeSpare();
    buffer->bytesRecorded = 0;
    device->addBuffer(buffer);
}

void Recorder::addLogLine(const Transmission& transmission) {
    // The line goes out only once its audio is in the file, and never claims audio the file
    // lacks.
    staging.writeOut();
    const bool cut = cutOffShort(transmission);
    writer->release();
    if (cut)
        return;
    Transmission stored = transmission;
    const qint64 framesInFile = writer->acceptedInputBytes() / inputFormat.blockAlign;
    stored.frames =
        std::clamp<qint64>(framesInFile - transmission.startPosition, 0, transmission.frames);
    // A transmission none of whose audio reached the file has nothing to point to.
    if (stored.frames == 0)
        return;
    appendToLog(RecordingLog::lineFor(stored));
}

void Recorder::onInputLost(const QString& name) {
    if (currentState != RecorderState::Recording)
        return;
    stop();
    pausedForInput = true;
    if (!addLogNote(QStringLiteral("Input '%1' removed; recording paused.").arg(name)))
        return;
    emit message(QString(), QStringLiteral("Recording paused. The input '%1' was removed; "
                                           "recording goes on when it is back.")
                                .arg(name));
}

void Recorder::onInputBack(const QString& name) {
    if (!std::exchange(pausedForInput, false) || currentState != RecorderState::Ready)
        return;
    if (addLogNote(QStringLiteral("Input '%1' back; recording goes on.").arg(name)))
        record();
}

bool Recorder::addLogNote(const QString& text) {
    return appendToLog(RecordingLog::noteFor(QDateTime::currentDateTime(), text));
}

bool Recorder::appendToLog(const QString& line) {
    if (const Outcome added = log.add(line); !added) {
        // The operator was shown why and chose Abort: the recording ends, as it cannot be
        // logged.
        QTimer::singleShot(0, this, [this] {
            stop();
            close();
        });
        return false;
    }
    emit logLineAdded(line);
    return true;
}

// A transmission shorter than the minimum leaves the file again, unlogged; a transmission
// split by a roll-over is kept.
bool Recorder::cutOffShort(const Transmission& transmission) {
    const bool continuesAcrossRollOver =
        rollingOver || (transmission.startPosition == 0 && transmission.startTime == fileBoundary);
    // The hang after the signal is not part of what the operator heard.
    const qint64 heardFrames = transmission.frames - squelch->hangLimit();
    if (heardFrames >= minimumTransmissionFrames() || continuesAcrossRollOver ||
        !writer->cutBackTo(transmission.startPosition * inputFormat.blockAlign).ok())
        return false;
    squelch->setRecordedFrames(transmission.startPosition);
    return true;
}

// A compressed file cannot be cut once encoded, so a new transmission's audio waits before
// the encoder until it is long enough to keep.
void Recorder::holdBackYoungTransmission(bool squelchOpen) {
    if (!squelchOpen || settings.minimumTransmissionMs <= 0)
        return;
    staging.writeOut();
    writer->holdBack();
}

void Recorder::releaseTransmissionLongEnough() {
    if (!squelch || !squelch->isOpen())
        return;
    // Staged audio is newer than the held, so it may follow it later.
    if (squelch->transmissionFrames() - squelch->hangLimit() >= minimumTransmissionFrames())
        writer->release();
}

qint64 Recorder::minimumTransmissionFrames() const {
    return qint64(settings.minimumTransmissionMs) * inputFormat.samplesPerSecond / 1000;
}

void Recorder::setState(RecorderState state) {
    currentState = state;
    emit stateChanged(state);
}
