#include "AudioDeviceCapture.h"

#include "AudioCaptureWorker.h"
#include "RecordBuffer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <algorithm>

AudioDeviceCapture::AudioDeviceCapture(ChosenInput chosenInput, QObject* parent)
    : CaptureDevice(parent), chosenInput(std::move(chosenInput)) {
}

AudioDeviceCapture::~AudioDeviceCapture() {
    close();
}

bool AudioDeviceCapture::open(const WaveFormat& format) {
    const QByteArray chosen = chosenInput ? chosenInput() : QByteArray();
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!chosen.isEmpty()) {
        const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
        const auto found =
            std::find_if(inputs.begin(), inputs.end(),
                         [&](const QAudioDevice& input) { return input.id() == chosen; });
        // Recording another input than the one chosen would go unnoticed until played back.
        if (found == inputs.end()) {
            setError(QString(), QStringLiteral("The input chosen in Options (%1) is not "
                                               "connected; choose another there.")
                                    .arg(QString::fromUtf8(chosen)));
            return false;
        }
        device = *found;
    }
    if (device.isNull()) {
        setError(QString(), QStringLiteral("Audio card seems to be missing or not working."));
        return false;
    }
    QAudioFormat audioFormat;
    audioFormat.setSampleRate(static_cast<int>(format.samplesPerSecond));
    audioFormat.setChannelCount(format.channels);
    audioFormat.setSampleFormat(format.isSixteenBit() ? QAudioFormat::Int16 : QAudioFormat::UInt8);
    if (!device.isFormatSupported(audioFormat)) {
        setError(
            QStringLiteral("MM System Error"),
            QStringLiteral("The sound card cannot record %1 samples per second, %2 bits, %3.")
                .arg(format.samplesPerSecond)
                .arg(format.bitsPerSample)
                .arg(format.channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo")));
        return false;
    }
    worker = new AudioCaptureWorker(
        device, format, [this] { return waiting.take(); },
        [this](RecordBuffer* buffer) { handBack(buffer); });
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
    return true;
}

bool AudioDeviceCapture::start() {
    bool started = false;
    QMetaObject::invokeMethod(worker, &AudioCaptureWorker::start, Qt::BlockingQueuedConnection,
                              &started);
    if (!started)
        setError(QStringLiteral("MM System Error"),
                 QStringLiteral("The sound card could not be started."));
    return started;
}

bool AudioDeviceCapture::stop() {
    QMetaObject::invokeMethod(worker, &AudioCaptureWorker::stop, Qt::BlockingQueuedConnection);
    return true;
}

void AudioDeviceCapture::reset() {
    if (worker)
        stop();
    handBackWaitingEmpty();
}

void AudioDeviceCapture::close() {
    if (!worker)
        return;
    thread.quit();
    thread.wait();
    worker = nullptr;
}
