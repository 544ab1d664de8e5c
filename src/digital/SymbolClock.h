#pragma once

#include <complex>

// Finds the symbol centres. The matched filter's energy rises and falls once per symbol where the
// phase changes and is flat where it does not; the first Fourier coefficient of the energy at the
// symbol rate, averaged, therefore points at the centre while steady carrier and noise add nothing
// on average. The average follows slow drift such as a sound card's clock error.
class SymbolClock {
public:
    explicit SymbolClock(int samplesPerSymbol);
    // True when a symbol centre lies between the previous sample and this one; the sample at the
    // centre, interpolated, goes to centreSample.
    bool push(std::complex<float> sample, std::complex<float>& centreSample);

private:
    int length;
    int position = 0;
    int sinceLastSymbol = 0;
    std::complex<double> energyPhase;
    std::complex<double> symbolSum;
    std::complex<float> previous;
};
