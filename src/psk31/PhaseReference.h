#pragma once

#include "PskMode.h"

#include <complex>

// The phase each symbol is compared with. Plain differential detection compares with the last
// symbol alone, whose noise doubles the noise of the decision; here the reference also carries
// the earlier symbols, turned by the phase steps already decided and fading by half a symbol at a
// time, which takes away most of that extra noise while a small frequency error still costs
// little.
class PhaseReference {
public:
    void setMode(PskMode mode) { quarterTurns = mode == PskMode::Qpsk63; }
    void reset() { reference = {}; }
    // The symbol's phase difference to the reference, the reference then moved on to this symbol.
    std::complex<float> push(std::complex<float> symbol);
    // The phase in radians by which the last symbol missed the step decided for it.
    float error() const { return lastError; }

private:
    bool quarterTurns = false;
    std::complex<float> reference;
    float lastError = 0.0f;
};
