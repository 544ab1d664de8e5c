#pragma once

#include "PskMode.h"

#include <complex>

// Automatic frequency control in two steps. Until the receiver holds a signal, raising the
// baseband to the power that strips the modulation (the square for BPSK, the fourth power for
// QPSK) leaves a tone at that multiple of the frequency error; its phase step between samples,
// averaged, pulls in over the full baseband width, well outside the matched filter. Once the
// signal is held, the phase error left on each decided symbol steers it finely.
// Limits as the modem's callers give them: 0 off, 1..1000 bounded to +-limit hertz around the
// set frequency, 3000 a fast loop for drifting signals.
class FrequencyTracker {
public:
    static constexpr int FastMode = 3000;

    FrequencyTracker(double sampleRate);
    void setMode(PskMode mode);
    void setLimit(int afcLimit);
    void reset();
    // A baseband sample while no signal is held.
    void pushSearching(std::complex<float> sample);
    // The phase error in radians left on a decided symbol while a signal is held.
    void pushLocked(float phaseError);
    // The correction in hertz to add to the set frequency.
    double offset() const { return correction; }

private:
    void steer(double errorHertz, double gain);

    double sampleRate;
    double symbolRate = 31.25;
    int power = 2;
    int limit = 0;
    std::complex<double> previous;
    std::complex<double> average;
    double averageMagnitude = 0.0;
    double correction = 0.0;
};
