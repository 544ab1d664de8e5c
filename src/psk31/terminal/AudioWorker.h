#pragma once

#include "MonitorCapture.h"
#include "psk31/StreamResampler.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

// The sound card for an 8 kHz mono modem: a card that cannot run at 8 kHz runs at its own rate and
// the audio is converted both ways, and the input may be a monitor source (what the computer
// plays), read at its own rate. Captures into blocks
// of samples, and plays what a source makes,
// calling it on this thread to keep a second of audio ahead of the speaker, so a busy
// user-interface thread leaves no gap on the air, and watching that the device keeps taking it.
// Lives on the audio thread; talks to the modem through queued signals and slots and through the
// source, which must be safe to call here.
class AudioWorker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioWorker() override;

public slots:
    // Devices by description (for the input, a monitor source's too); empty for the system's
    // default.
    void start(const QString& inputDevice, const QString& outputDevice);
    // Plays what source writes (up to the count asked, fewer once it has ended); drained()
    // follows once its last sample has left the speaker.
    void playFrom(const std::function<int(float*, int)>& source);
    void stopPlaying();
    void stop();

signals:
    void captured(const QVector<float>& samples);
    void drained();
    void failed(const QString& message);
    // The device took no audio for a while (longer before it first took any); playing stopped.
    void stalled();

private:
    // False, and playing stopped and reported, once the output device has gone.
    bool speakerPresent();
    bool startInput(const QString& description);
    void readInput();
    void hear(const float* samples, int count);
    void writePending();
    // The next stretch of the source's audio at the card's rate, as the card's bytes.
    void fillPending();

    std::unique_ptr<QAudioSource> capture;
    std::unique_ptr<MonitorCapture> monitor;
    std::unique_ptr<StreamResampler> toModem;
    std::unique_ptr<StreamResampler> toSpeaker;
    QByteArray pending;
    std::unique_ptr<QAudioSink> sink;
    QAudioDevice speaker;
    QIODevice* input = nullptr;
    QIODevice* output = nullptr;
    std::function<int(float*, int)> source;
    bool finishing = false;
    qsizetype freeAfterWriting = 0;
    bool started = false;
    QElapsedTimer sinceProgress;
    QElapsedTimer sinceDeviceCheck;
    QTimer* flushTimer = nullptr;
};
