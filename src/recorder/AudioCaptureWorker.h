#pragma once

#include "WaveFormat.h"

#include <QAudioDevice>
#include <QObject>
#include <functional>

class QAudioSource;
class QIODevice;
class RecordBuffer;

// Lives on the capture thread: reads the sound card and fills the blocks it is given.
// Every method runs on that thread.
class AudioCaptureWorker : public QObject {
    Q_OBJECT

public:
    using TakeEmpty = std::function<RecordBuffer*()>;
    using HandBack = std::function<void(RecordBuffer*)>;

    AudioCaptureWorker(const QAudioDevice& device, const WaveFormat& format, TakeEmpty takeEmpty,
                       HandBack handBack);
    ~AudioCaptureWorker() override;

    Q_INVOKABLE bool start();
    Q_INVOKABLE void stop();

private:
    void readAvailable();

    QAudioDevice device;
    WaveFormat format;
    TakeEmpty takeEmpty;
    HandBack handBack;
    QAudioSource* source = nullptr;
    QIODevice* input = nullptr;
    RecordBuffer* current = nullptr;
};
