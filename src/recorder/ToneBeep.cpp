#include "ToneBeep.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <cmath>
#include <numbers>

namespace {

constexpr int sampleRate = 22050;
constexpr double amplitude = 0.4 * 32767;

} // namespace

ToneBeep::ToneBeep(int frequencyHz, int durationMs, QObject* parent) : QObject(parent) {
    const int frames = sampleRate * durationMs / 1000;
    m_samples.resize(frames * qsizetype(sizeof(qint16)));
    auto* samples = reinterpret_cast<qint16*>(m_samples.data());
    for (int frame = 0; frame < frames; ++frame)
        samples[frame] = qint16(std::lround(
            amplitude * std::sin(2 * std::numbers::pi * frequencyHz * frame / sampleRate)));
    m_buffer.setBuffer(&m_samples);
}

void ToneBeep::play() {
    ++m_playCount;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;
    if (!m_sink) {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_sink = new QAudioSink(output, format, this);
    }
    m_sink->stop();
    m_buffer.close();
    m_buffer.open(QIODevice::ReadOnly);
    m_sink->start(&m_buffer);
}

int ToneBeep::playCount() const {
    return m_playCount;
}
