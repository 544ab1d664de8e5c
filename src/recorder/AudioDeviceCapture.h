#pragma once

#include "CaptureDevice.h"

#include <QThread>

class AudioCaptureWorker;

// The sound card's default input. The user-interface thread calls every method; the card is
// read on a capture thread of its own, which only fills, stamps and hands back blocks.
class AudioDeviceCapture : public CaptureDevice {
    Q_OBJECT

public:
    explicit AudioDeviceCapture(QObject* parent = nullptr);
    ~AudioDeviceCapture() override;

    bool open(const WaveFormat& format) override;
    bool start() override;
    bool stop() override;
    void reset() override;
    void close() override;

private:
    QThread thread;
    AudioCaptureWorker* worker = nullptr;
};
