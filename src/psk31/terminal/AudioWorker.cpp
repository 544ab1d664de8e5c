#include "AudioWorker.h"

#include "MonitorSources.h"
#include "psk31/PskReceiver.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

constexpr int FlushMilliseconds = 20;
constexpr int BufferMilliseconds = 1000;
constexpr int BlockSamples = 160;
// A sound server takes audio every few tens of milliseconds once playing, so this long without
// taking any is a stalled device, and the PTT still drops within a second of the audio stopping.
constexpr int StallMilliseconds = 600;
// A sound server may take longer to open its stream than to keep it playing.
constexpr int StartMilliseconds = 4000;
// Some systems list their devices slowly, so the list is not read at every write.
constexpr int DeviceCheckMilliseconds = 200;

// Mono 16-bit at the modem's 8 kHz where the device offers it, else at the device's own rate,
// the audio converted here.
QAudioFormat cardFormat(const QAudioDevice& device) {
    QAudioFormat format;
    format.setSampleRate(PskReceiver::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format) && device.preferredFormat().sampleRate() > 0)
        format.setSampleRate(device.preferredFormat().sampleRate());
    return format;
}

// The device of that description, the default for an empty one; a null device when it is missing.
template <typename Devices>
QAudioDevice chosen(const Devices& devices, const QAudioDevice& fallback,
                    const QString& description) {
    if (description.isEmpty())
        return fallback;
    for (const QAudioDevice& device : devices)
        if (device.description() == description)
            return device;
    return {};
}

QString missingDevice(const QString& description) {
    return description.isEmpty()
               ? AudioWorker::tr("There is no sound card.")
               : AudioWorker::tr("The sound device \"%1\" is not present.").arg(description);
}

} // namespace

AudioWorker::~AudioWorker() = default;

void AudioWorker::start(const QString& inputDevice, const QString& outputDevice) {
    const QAudioDevice out =
        chosen(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput(), outputDevice);
    if (out.isNull()) {
        emit failed(missingDevice(outputDevice));
        return;
    }
    const QAudioFormat outFormat = cardFormat(out);
    if (!out.isFormatSupported(outFormat)) {
        emit failed(tr("The sound device \"%1\" does not offer mono 16-bit audio.")
                        .arg(out.description()));
        return;
    }
    if (!startInput(inputDevice))
        return;
    speaker = out;
    sink = std::make_unique<QAudioSink>(out, outFormat);
    sink->setBufferSize(outFormat.bytesForDuration(BufferMilliseconds * 1000));
    connect(sink.get(), &QAudioSink::stateChanged, this, [this] {
        const QAudio::Error error = sink->error();
        if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError)
            emit failed(tr("The sound card's output failed."));
    });
    flushTimer = new QTimer(this);
    flushTimer->setInterval(FlushMilliseconds);
    connect(flushTimer, &QTimer::timeout, this, &AudioWorker::writePending);
}

bool AudioWorker::startInput(const QString& description) {
    QAudioDevice in =
        chosen(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput(), description);
    int rate = 0;
    if (in.isNull()) {
        const QList<MonitorSources::Source> monitors = MonitorSources::list();
        const auto found = std::find_if(monitors.cbegin(), monitors.cend(), [&](const auto& source) {
            return source.description == description;
        });
        if (description.isEmpty() || found == monitors.cend()) {
            emit failed(missingDevice(description));
            return false;
        }
        Result<std::unique_ptr<MonitorCapture>> opened =
            MonitorCapture::open(found->name, found->sampleRate);
        if (!opened) {
            emit failed(opened.errorMessage());
            return false;
        }
        monitor = std::move(opened).value();
        rate = found->sampleRate;
        connect(monitor.get(), &MonitorCapture::captured, this, [this](const QVector<float>& samples) {
            hear(samples.constData(), static_cast<int>(samples.size()));
        });
        connect(monitor.get(), &MonitorCapture::failed, this, &AudioWorker::failed);
    } else {
        const QAudioFormat format = cardFormat(in);
        if (!in.isFormatSupported(format)) {
            emit failed(tr("The sound device \"%1\" does not offer mono 16-bit audio.")
                            .arg(in.description()));
            return false;
        }
        capture = std::make_unique<QAudioSource>(in, format);
        input = capture->start();
        if (input == nullptr) {
            emit failed(tr("The sound card's input cannot be started."));
            return false;
        }
        rate = format.sampleRate();
        connect(input, &QIODevice::readyRead, this, &AudioWorker::readInput);
    }
    Result<std::unique_ptr<StreamResampler>> converter =
        StreamResampler::between(rate, PskReceiver::SampleRate);
    if (!converter) {
        emit failed(converter.errorMessage());
        return false;
    }
    toModem = std::move(converter).value();
    return true;
}

// A sound server moves the stream of a device that went away onto another one without a word,
// and the transmit audio must never reach a radio nobody chose.
bool AudioWorker::speakerPresent() {
    if (sinceDeviceCheck.isValid() && !sinceDeviceCheck.hasExpired(DeviceCheckMilliseconds))
        return true;
    sinceDeviceCheck.start();
    if (QMediaDevices::audioOutputs().contains(speaker))
        return true;
    stopPlaying();
    emit failed(tr("The sound device \"%1\" went away.").arg(speaker.description()));
    return false;
}

void AudioWorker::readInput() {
    const QByteArray bytes = input->readAll();
    std::vector<float> samples(static_cast<std::size_t>(bytes.size() / 2));
    for (std::size_t index = 0; index < samples.size(); ++index)
        samples[index] = qFromLittleEndian<qint16>(bytes.constData() + 2 * index) / 32768.0f;
    hear(samples.data(), static_cast<int>(samples.size()));
}

void AudioWorker::hear(const float* samples, int count) {
    const std::vector<float> converted = toModem->convert(samples, count);
    if (!converted.empty())
        emit captured(QVector<float>(converted.begin(), converted.end()));
}

void AudioWorker::playFrom(const std::function<int(float*, int)>& newSource) {
    if (!sink)
        return;
    Result<std::unique_ptr<StreamResampler>> converter =
        StreamResampler::between(PskReceiver::SampleRate, sink->format().sampleRate());
    if (!converter) {
        emit failed(converter.errorMessage());
        return;
    }
    toSpeaker = std::move(converter).value();
    pending.clear();
    source = newSource;
    finishing = false;
    if (output == nullptr) {
        output = sink->start();
        if (output == nullptr) {
            emit failed(tr("The sound card's output cannot be started."));
            return;
        }
    }
    started = false;
    freeAfterWriting = sink->bytesFree();
    sinceProgress.start();
    flushTimer->start();
    writePending();
}

void AudioWorker::fillPending() {
    float samples[BlockSamples];
    const int written = source(samples, BlockSamples);
    std::vector<float> converted = toSpeaker->convert(samples, written);
    finishing = written < BlockSamples;
    if (finishing) {
        const std::vector<float> tail = toSpeaker->drain();
        converted.insert(converted.end(), tail.begin(), tail.end());
    }
    pending.resize(2 * static_cast<qsizetype>(converted.size()));
    for (std::size_t index = 0; index < converted.size(); ++index)
        qToLittleEndian<qint16>(static_cast<qint16>(std::lround(
                                    std::clamp(converted[index], -1.0f, 1.0f) * 32767.0f)),
                                pending.data() + 2 * index);
}

void AudioWorker::writePending() {
    if (output == nullptr || !speakerPresent())
        return;
    // Room that grew since the last write is audio the speaker has taken.
    if (sink->bytesFree() > freeAfterWriting) {
        started = true;
        sinceProgress.start();
    } else if (sinceProgress.hasExpired(started ? StallMilliseconds : StartMilliseconds)) {
        stopPlaying();
        emit stalled();
        return;
    }
    while (sink->bytesFree() >= 2) {
        if (pending.isEmpty() && !finishing)
            fillPending();
        if (pending.isEmpty())
            break;
        const qint64 room = std::min<qint64>(pending.size(), sink->bytesFree() & ~qint64{1});
        const qint64 taken = output->write(pending.constData(), room);
        if (taken <= 0)
            break;
        pending.remove(0, taken);
    }
    freeAfterWriting = sink->bytesFree();
    if (finishing && pending.isEmpty() && sink->bytesFree() >= sink->bufferSize()) {
        sink->stop();
        output = nullptr;
        source = nullptr;
        flushTimer->stop();
        emit drained();
    }
}

void AudioWorker::stopPlaying() {
    source = nullptr;
    finishing = false;
    pending.clear();
    if (sink)
        sink->reset();
    output = nullptr;
    if (flushTimer != nullptr)
        flushTimer->stop();
}

void AudioWorker::stop() {
    stopPlaying();
    if (capture)
        capture->stop();
    capture.reset();
    monitor.reset();
    sink.reset();
    input = nullptr;
}
