#pragma once

#include <QAudioSink>
#include <QAudioSource>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <memory>

// The sound card at 8 kHz mono: captures into blocks of samples and plays what it is given.
// Lives on the audio thread; talks to the modem only through queued signals and slots.
class AudioWorker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    // Devices by description; empty for the system's default.
    void start(const QString& inputDevice, const QString& outputDevice);
    void play(const QVector<float>& samples);
    // Signals drained() once everything given has left the speaker.
    void finishPlaying();
    void stopPlaying();
    void stop();

signals:
    void captured(const QVector<float>& samples);
    void drained();
    void failed(const QString& message);

private:
    void readInput();
    void writePending();

    std::unique_ptr<QAudioSource> source;
    std::unique_ptr<QAudioSink> sink;
    QIODevice* input = nullptr;
    QIODevice* output = nullptr;
    QByteArray pending;
    bool finishing = false;
    QTimer* flushTimer = nullptr;
};
