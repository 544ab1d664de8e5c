#include "SymbolClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

SymbolClock::SymbolClock(int samplesPerSymbol, double symbolsRemembered)
    : length(samplesPerSymbol), symbolsRemembered(symbolsRemembered),
      untilDecision(samplesPerSymbol) {
}

double SymbolClock::centre() const {
    const double place = std::arg(energyPhase) * length / (2.0 * std::numbers::pi);
    return place < 0.0 ? place + length : place;
}

bool SymbolClock::push(std::complex<float> sample, std::complex<float>& centreSample) {
    const double angle = 2.0 * std::numbers::pi * position / length;
    symbolSum += std::polar(static_cast<double>(std::norm(sample)), angle);
    if (position == length - 1) {
        // Whole symbols only: a part of one would add a ripple even where the energy is flat.
        energyPhase += (symbolSum / static_cast<double>(length) - energyPhase) / symbolsRemembered;
        symbolSum = {};
    }
    bool decided = false;
    untilDecision -= 1.0;
    if (untilDecision <= 0.0) {
        const auto fraction = static_cast<float>(-untilDecision);
        centreSample = sample + (previous - sample) * fraction;
        decided = true;
        // How far the centre lies from this decision, on the circle of one symbol.
        double error = centre() - (position - fraction);
        error -= length * std::round(error / length);
        const double slew = length / 16.0;
        untilDecision += length + std::clamp(0.5 * error, -slew, slew);
    }
    previous = sample;
    position = (position + 1) % length;
    return decided;
}
