#pragma once

#include "shell/Result.h"

#include <QObject>
#include <QVector>
#include <atomic>
#include <memory>
#include <thread>

struct pa_simple;

// Records a sound-server source by name (a monitor source, which Qt Multimedia cannot open) at
// its own rate, mono, on a thread of its own, in blocks of a fiftieth of a second.
class MonitorCapture : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] static Result<std::unique_ptr<MonitorCapture>> open(const QString& sourceName,
                                                                      int sampleRate);
    ~MonitorCapture() override;

signals:
    void captured(const QVector<float>& samples);
    void failed(const QString& message);

private:
    MonitorCapture(pa_simple* stream, int sampleRate);
    void record();

    pa_simple* stream;
    int blockSamples;
    std::atomic<bool> stopping{false};
    std::thread recorder;
};
