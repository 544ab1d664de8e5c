#pragma once

#include <complex>
#include <vector>

// The power spectrum of the received audio for the tuning display: every 1024 samples at 8 kHz
// (about 8 Hz a bin), a Hann-windowed FFT in decibels.
class PowerDensityAnalyzer {
public:
    static constexpr int Size = 1024;
    static constexpr double BinHertz = 8000.0 / Size;

    PowerDensityAnalyzer();
    // True when a new spectrum is ready in decibels().
    bool push(const float* samples, int count);
    const std::vector<float>& decibels() const { return levels; }

private:
    std::vector<float> window;
    std::vector<float> collected;
    std::vector<std::complex<float>> buffer;
    std::vector<float> levels;
};
