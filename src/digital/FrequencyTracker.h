#pragma once

#include "PskMode.h"

#include <complex>

// Automatic frequency control. Raising the baseband to the power that strips the modulation (the
// square for BPSK, the fourth power for QPSK) leaves a tone at that multiple of the frequency
// error; its phase step between samples, averaged, gives the error over the full baseband width,
// so the control pulls in from well outside the matched filter.
// Limits as the modem's callers give them: 0 off, 1..1000 a slow loop bounded to +-limit hertz
// around the set frequency, 3000 a fast loop for drifting signals.
class FrequencyTracker {
public:
    static constexpr int FastMode = 3000;

    explicit FrequencyTracker(double sampleRate);
    void setMode(PskMode mode) { power = mode == PskMode::Bpsk31 ? 2 : 4; }
    void setLimit(int afcLimit);
    void reset();
    // The correction in hertz to add to the set frequency after this baseband sample.
    double push(std::complex<float> sample);
    double offset() const { return correction; }

private:
    double sampleRate;
    int power = 2;
    int limit = 0;
    std::complex<double> previous;
    std::complex<double> average;
    double correction = 0.0;
};
