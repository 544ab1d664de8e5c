#include "SymbolClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// About sixteen symbols of memory: settled within the preamble, steady in noise.
constexpr double SymbolsRemembered = 16.0;
} // namespace

SymbolClock::SymbolClock(int samplesPerSymbol) : length(samplesPerSymbol) {
}

bool SymbolClock::push(std::complex<float> sample, std::complex<float>& centreSample) {
    const double angle = 2.0 * std::numbers::pi * position / length;
    symbolSum += std::polar(static_cast<double>(std::norm(sample)), angle);
    if (position == length - 1) {
        // Whole symbols only: a part of one would add a ripple even where the energy is flat.
        energyPhase += (symbolSum / static_cast<double>(length) - energyPhase) / SymbolsRemembered;
        symbolSum = {};
    }
    double centre = std::arg(energyPhase) * length / (2.0 * std::numbers::pi);
    if (centre < 0.0)
        centre += length;
    // How far past the centre this sample lies, in samples, on the circle of one symbol.
    double past = position - centre;
    if (past < 0.0)
        past += length;
    ++sinceLastSymbol;
    // Half a symbol at least between decisions, so a centre moving across the wrap neither
    // repeats nor skips a symbol.
    bool decided = false;
    if ((past < 1.0 && sinceLastSymbol > length / 2) || sinceLastSymbol >= length + length / 2) {
        const auto fraction = static_cast<float>(std::min(past, 1.0));
        centreSample = sample + (previous - sample) * fraction;
        sinceLastSymbol = 0;
        decided = true;
    }
    previous = sample;
    position = (position + 1) % length;
    return decided;
}
