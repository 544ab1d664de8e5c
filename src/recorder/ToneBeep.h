#pragma once

#include <QBuffer>
#include <QObject>

class QAudioSink;

// A short sine tone on the default audio output, the recorder's acknowledgement beep. Silent
// when there is no output device. Called on the user-interface thread only.
class ToneBeep : public QObject {
    Q_OBJECT

public:
    ToneBeep(int frequencyHz, int durationMs, QObject* parent = nullptr);

    void play();
    int playCount() const;

private:
    QByteArray m_samples;
    QBuffer m_buffer;
    QAudioSink* m_sink = nullptr;
    int m_playCount = 0;
};
