#include "Recorder.h"

#include "FreeSpace.h"
#include "RecordBuffer.h"

#include <QTimer>

Recorder::Recorder(std::unique_ptr<CaptureDevice> captureDevice,
                   const CalibrationRecord& calibration, LogWriteErrorHandler* logErrorHandler,
                   QObject* parent)
    : QObject(parent), device(std::move(captureDevice)), corrector(calibration),
      log(logErrorHandler), freeSpaceProbe(&FreeSpace::fractionFor) {
    connect(device.get(), &CaptureDevice::buffersFilled, this, &Recorder::onBuffersFilled,
            Qt::QueuedConnection);
    connect(device.get(), &CaptureDevice::inputEnded, this, &Recorder::inputEnded,
            Qt::QueuedConnection);
}

Recorder::~Recorder() {
    if (currentState == RecorderState::Recording)
        stop();
    if (currentState == RecorderState::Ready)
        close();
}

bool Recorder::open(const QString& wavPath, const WaveFormat& input,
                    OutputFormat::Kind outputKind) {
    if (currentState != RecorderState::Idle)
        return false;
    if (!device->open(input)) {
        emit message(device->errorTitle(), device->errorText());
        return false;
    }
    inputFormat = input;
    std::unique_ptr<AudioEncoder> encoder = OutputFormat::createEncoder(outputKind, input);
    if (outputKind != OutputFormat::Pcm && !encoder) {
        const QString failure =
            OutputFormat::choicesFor(input).contains(outputKind)
                ? QStringLiteral("The system is unable to allocate resources.")
                : QStringLiteral("The requested operation cannot be performed.");
        emit message(QString(), failure + QStringLiteral("Compression not enabled."));
    }
    const WaveFormat output = encoder ? encoder->outputFormat() : input;
    if (!writer.open(wavPath, output, std::move(encoder))) {
        emit message(QStringLiteral("File Open Error"), writer.errorText());
        device->close();
        return false;
    }
    outputPath = wavPath;
    squelch = std::make_unique<Squelch>(input, staging);
    squelch->setSettings(settings);
    connect(squelch.get(), &Squelch::openChanged, this, &Recorder::squelchOpenChanged);
    connect(squelch.get(), &Squelch::transmissionEnded, this, &Recorder::addLogLine);
    if (!log.start(RecordingLog::pathFor(wavPath))) {
        abandonOpen();
        return false;
    }
    emit logCleared();
    for (int count = 0; count < DeviceBuffers; ++count)
        addSpareToDevice();
    for (int count = 0; count < SpareBuffers; ++count)
        pool.prepareSpare();
    deviceOpenFlag = true;
    freeFraction = 1.0;
    writeFailureReported = false;
    sinceCheckpoint.start();
    setState(RecorderState::Ready);
    return true;
}

void Recorder::abandonOpen() {
    writer.finish();
    log.close();
    device->close();
    squelch.reset();
}

void Recorder::record() {
    if (currentState != RecorderState::Ready)
        return;
    squelch->setSettings(settings);
    returnBuffer(squelch->start());
    if (!device->start()) {
        emit message(device->errorTitle(), device->errorText());
        return;
    }
    setState(RecorderState::Recording);
}

void Recorder::stop() {
    if (currentState != RecorderState::Recording)
        return;
    if (!device->stop()) {
        emit message(device->errorTitle(), device->errorText());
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
    returnBuffer(squelch->reset());
    // Idle before the reset, so the blocks the device hands back are released, not kept.
    setState(RecorderState::Idle);
    device->reset();
    drainFilledBuffers();
    device->close();
    pool.releaseSpares();
    writer.finish();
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
    if (writer.isOpen() && sinceCheckpoint.elapsed() >= CheckpointIntervalMs)
        checkpoint();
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
    returnBuffer(squelch->consume(buffer));
}

void Recorder::checkDiskSpace() {
    if (stopping || !deviceOpenFlag || freeFraction > DiskNearlyFullFraction)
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
    writer.checkpoint();
    sinceCheckpoint.start();
    refreshFreeSpace();
    if (currentState != RecorderState::Recording)
        return;
    if (writer.writeFailed() && !writeFailureReported) {
        writeFailureReported = true;
        pauseWithMessage(QStringLiteral("Recording paused. Can't write to '%1'.").arg(outputPath));
    } else if (writer.nearSizeLimit()) {
        pauseWithMessage(QStringLiteral("Recording paused. The WAV file has reached its size "
                                        "limit of 4 GB; close it and open a new one."));
    }
}

void Recorder::refreshFreeSpace() {
    freeFraction = freeSpaceProbe(outputPath);
}

QString Recorder::freeSpaceReport() const {
    const quint32 rate =
        writer.isOpen() ? writer.format().averageBytesPerSecond : inputFormat.averageBytesPerSecond;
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
    const QString line = RecordingLog::lineFor(transmission);
    if (!log.add(line)) {
        QTimer::singleShot(0, this, [this] {
            stop();
            close();
        });
        return;
    }
    emit logLineAdded(line);
}

void Recorder::setState(RecorderState state) {
    currentState = state;
    emit stateChanged(state);
}
