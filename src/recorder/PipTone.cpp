#include "PipTone.h"

#include "PcmSample.h"

#include <cmath>
#include <numbers>

int PipTone::frameCount(quint32 samplesPerSecond) {
    const int wholeCycles = static_cast<int>(FrequencyHz * DurationSeconds);
    return static_cast<int>(wholeCycles * static_cast<double>(samplesPerSecond) / FrequencyHz);
}

QByteArray PipTone::frames(const WaveFormat& format) {
    const int count = frameCount(format.samplesPerSecond);
    QByteArray bytes(count * format.blockAlign, '\0');
    const double twoPi = 2.0 * std::numbers::pi;
    const double step = twoPi * FrequencyHz / format.samplesPerSecond;
    double phase = 0.0;
    for (int frame = 0; frame < count; ++frame) {
        const double value = Amplitude * std::sin(phase);
        char* frameData = bytes.data() + frame * format.blockAlign;
        for (int channel = 0; channel < format.channels; ++channel) {
            if (format.isSixteenBit())
                PcmSample::write(frameData, channel, static_cast<int>(value * 32768), format);
            else
                frameData[channel] = static_cast<char>(static_cast<int>((value + 1) * 128));
        }
        phase += step;
        if (phase >= twoPi)
            phase -= twoPi;
    }
    return bytes;
}
