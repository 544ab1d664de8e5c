#pragma once

#include <complex>

// Finds the symbol centres. The matched filter's energy rises and falls once per symbol where the
// phase changes and is flat where it does not; the first Fourier coefficient of the energy at the
// symbol rate, averaged over whole symbols, therefore points at the centre while steady carrier
// and noise add nothing on average. Decisions follow that centre by at most a sixteenth of a
// symbol each, so exactly one decision falls in every symbol and noise cannot make the clock
// skip; the average follows slow drift such as a sound card's clock error.
class SymbolClock {
public:
    SymbolClock(int samplesPerSymbol, double symbolsRemembered);
    // True when a symbol centre lies between the previous sample and this one; the sample at the
    // centre, interpolated, goes to centreSample.
    bool push(std::complex<float> sample, std::complex<float>& centreSample);

private:
    double centre() const;

    int length;
    double symbolsRemembered;
    int position = 0;
    // Where the next decision falls, in samples from the current one.
    double untilDecision;
    std::complex<double> energyPhase;
    std::complex<double> symbolSum;
    std::complex<float> previous;
};
