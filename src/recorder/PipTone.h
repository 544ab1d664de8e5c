#pragma once

#include "WaveFormat.h"

#include <QByteArray>

// The short tone that marks where a transmission starts in the file: 2500 Hz for 0.05 s at
// half of full scale, the same sample on every channel.
class PipTone {
public:
    static constexpr double FrequencyHz = 2500.0;
    static constexpr double DurationSeconds = 0.05;
    static constexpr double Amplitude = 0.5;

    static int frameCount(quint32 samplesPerSecond);
    static QByteArray frames(const WaveFormat& format);
};
