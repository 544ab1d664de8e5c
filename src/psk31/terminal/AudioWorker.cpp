#include "AudioWorker.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

constexpr int SampleRate = 8000;
constexpr int FlushMilliseconds = 20;

QAudioFormat modemFormat() {
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

template <typename Devices>
QAudioDevice chosen(const Devices& devices, const QAudioDevice& fallback,
                    const QString& description) {
    for (const QAudioDevice& device : devices)
        if (device.description() == description)
            return device;
    return fallback;
}

} // namespace

void AudioWorker::start(const QString& inputDevice, const QString& outputDevice) {
    const QAudioDevice in =
        chosen(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput(), inputDevice);
    const QAudioDevice out =
        chosen(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput(), outputDevice);
    if (in.isNull() || !in.isFormatSupported(modemFormat()) || out.isNull() ||
        !out.isFormatSupported(modemFormat())) {
        emit failed(tr("The sound card does not offer 8 kHz mono 16-bit audio."));
        return;
    }
    source = std::make_unique<QAudioSource>(in, modemFormat());
    sink = std::make_unique<QAudioSink>(out, modemFormat());
    input = source->start();
    if (input == nullptr) {
        emit failed(tr("The sound card's input cannot be started."));
        return;
    }
    connect(input, &QIODevice::readyRead, this, &AudioWorker::readInput);
    flushTimer = new QTimer(this);
    flushTimer->setInterval(FlushMilliseconds);
    connect(flushTimer, &QTimer::timeout, this, &AudioWorker::writePending);
}

void AudioWorker::readInput() {
    const QByteArray bytes = input->readAll();
    QVector<float> samples(bytes.size() / 2);
    for (qsizetype index = 0; index < samples.size(); ++index)
        samples[index] = qFromLittleEndian<qint16>(bytes.constData() + 2 * index) / 32768.0f;
    if (!samples.isEmpty())
        emit captured(samples);
}

void AudioWorker::play(const QVector<float>& samples) {
    if (!sink)
        return;
    if (output == nullptr) {
        output = sink->start();
        finishing = false;
        if (output == nullptr) {
            emit failed(tr("The sound card's output cannot be started."));
            return;
        }
        flushTimer->start();
    }
    const qsizetype start = pending.size();
    pending.resize(start + samples.size() * 2);
    for (qsizetype index = 0; index < samples.size(); ++index)
        qToLittleEndian<qint16>(
            static_cast<qint16>(std::lround(std::clamp(samples[index], -1.0f, 1.0f) * 32767.0f)),
            pending.data() + start + 2 * index);
    writePending();
}

void AudioWorker::writePending() {
    if (output == nullptr)
        return;
    if (!pending.isEmpty()) {
        const qint64 written = output->write(pending);
        if (written > 0)
            pending.remove(0, written);
    }
    if (finishing && pending.isEmpty() && sink->bytesFree() >= sink->bufferSize()) {
        sink->stop();
        output = nullptr;
        flushTimer->stop();
        emit drained();
    }
}

void AudioWorker::finishPlaying() {
    finishing = true;
    if (output == nullptr)
        emit drained();
    else
        writePending();
}

void AudioWorker::stopPlaying() {
    pending.clear();
    finishing = false;
    if (sink)
        sink->reset();
    output = nullptr;
    if (flushTimer != nullptr)
        flushTimer->stop();
}

void AudioWorker::stop() {
    stopPlaying();
    if (source)
        source->stop();
    source.reset();
    sink.reset();
    input = nullptr;
}
