#pragma once

#include "PskMode.h"

#include <complex>
#include <optional>
#include <vector>

// Intermodulation measured on idle reversals. Steady reversals are two tones at half the symbol
// rate either side of the carrier; a linear transmitter sends nothing at three times that
// offset. The reading is the power of the third-order products relative to the two tones, in
// whole decibels: negative, and the more negative the cleaner (-30 is a good signal, -20 a poor
// one). It is taken over eight symbols once the reversals have run that long.
class ImdMeter {
public:
    ImdMeter(double sampleRate, PskMode mode);
    void pushSample(std::complex<float> baseband);
    // Called at each symbol decision; a reading when a measurement completes.
    std::optional<int> pushSymbol(bool reversal);

private:
    double sampleRate;
    double toneOffset;
    std::size_t samplesPerSymbol;
    std::vector<std::complex<float>> window;
    std::size_t position = 0;
    int reversalRun = 0;
};
