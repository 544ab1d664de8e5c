#pragma once

#include <array>
#include <complex>

// Undoes the overlap of neighbouring symbols at the matched filter's output. A raised-cosine
// pulse two symbols long correlates with its neighbours at one sixth of its peak, so each sample
// is c[k] + (c[k-1] + c[k+1]) / 6; the inverse of that filter, cut to seven taps, gives the
// symbols back at a cost of a quarter decibel of noise, far less than the overlap itself costs.
// Each output lags its input by three symbols.
class SymbolEqualizer {
public:
    SymbolEqualizer();
    std::complex<float> push(std::complex<float> sample);

private:
    static constexpr int Taps = 7;
    std::array<float, Taps> taps{};
    std::array<std::complex<float>, Taps> history{};
    int position = 0;
};
