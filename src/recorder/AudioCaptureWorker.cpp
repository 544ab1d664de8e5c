#include "AudioCaptureWorker.h"

#include "RecordBuffer.h"

#include <QAudioSource>
#include <algorithm>

AudioCaptureWorker::AudioCaptureWorker(const QAudioDevice& device, const WaveFormat& format,
                                       TakeEmpty takeEmpty, HandBack handBack)
    : device(device), format(format), takeEmpty(std::move(takeEmpty)),
      handBack(std::move(handBack)) {
}

AudioCaptureWorker::~AudioCaptureWorker() {
    stop();
}

bool AudioCaptureWorker::start() {
    if (!source) {
        QAudioFormat audioFormat;
        audioFormat.setSampleRate(static_cast<int>(format.samplesPerSecond));
        audioFormat.setChannelCount(format.channels);
        audioFormat.setSampleFormat(format.isSixteenBit() ? QAudioFormat::Int16
                                                          : QAudioFormat::UInt8);
        source = new QAudioSource(device, audioFormat, this);
    }
    input = source->start();
    if (!input || source->error() != QAudio::NoError)
        return false;
    connect(input, &QIODevice::readyRead, this, &AudioCaptureWorker::readAvailable);
    return true;
}

void AudioCaptureWorker::stop() {
    if (!source || !input)
        return;
    readAvailable();
    source->stop();
    input = nullptr;
    if (current) {
        current->timeStamp = QDateTime::currentDateTime();
        handBack(std::exchange(current, nullptr));
    }
}

void AudioCaptureWorker::readAvailable() {
    char discard[RecordBuffer::DataSize];
    for (;;) {
        if (!current)
            current = takeEmpty();
        // With no block to fill the audio is lost, as with any sound card left without buffers.
        char* target = current ? current->data.data() + current->bytesRecorded : discard;
        const qint64 room =
            current ? RecordBuffer::DataSize - current->bytesRecorded : RecordBuffer::DataSize;
        const qint64 got = input->read(target, room);
        if (got <= 0)
            return;
        if (!current)
            continue;
        current->bytesRecorded += static_cast<int>(got);
        if (current->bytesRecorded == RecordBuffer::DataSize) {
            current->timeStamp = QDateTime::currentDateTime();
            handBack(std::exchange(current, nullptr));
        }
    }
}
