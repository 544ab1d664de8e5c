#include "SymbolEqualizer.h"

#include <cmath>
#include <cstdlib>

SymbolEqualizer::SymbolEqualizer() {
    // The inverse of 1 + (z + 1/z) / 6 is A * r^|n| with r = 2 * sqrt(2) - 3, A = 1 / sqrt(8 / 9).
    const double root = 2.0 * std::sqrt(2.0) - 3.0;
    const double gain = 1.0 / std::sqrt(8.0 / 9.0);
    for (int index = 0; index < Taps; ++index)
        taps[static_cast<std::size_t>(index)] =
            static_cast<float>(gain * std::pow(root, std::abs(index - Taps / 2)));
}

std::complex<float> SymbolEqualizer::push(std::complex<float> sample) {
    history[static_cast<std::size_t>(position)] = sample;
    position = (position + 1) % Taps;
    std::complex<float> sum;
    for (int index = 0; index < Taps; ++index)
        sum += taps[static_cast<std::size_t>(index)] *
               history[static_cast<std::size_t>((position + index) % Taps)];
    return sum;
}
