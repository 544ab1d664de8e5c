#include "MatchedFilter.h"

#include <cmath>
#include <numbers>

MatchedFilter::MatchedFilter(int samplesPerSymbol)
    : taps(static_cast<std::size_t>(2 * samplesPerSymbol)), history(2 * taps.size()) {
    const std::size_t length = taps.size();
    double sum = 0.0;
    for (std::size_t index = 0; index < length; ++index) {
        const double value = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (index + 0.5) /
                                                  static_cast<double>(length));
        taps[index] = static_cast<float>(value);
        sum += value;
    }
    for (float& tap : taps)
        tap = static_cast<float>(tap / sum);
}

std::complex<float> MatchedFilter::push(std::complex<float> sample) {
    const std::size_t length = taps.size();
    history[position] = sample;
    history[position + length] = sample;
    position = (position + 1) % length;
    float real = 0.0f;
    float imaginary = 0.0f;
    const std::complex<float>* window = &history[position];
    for (std::size_t index = 0; index < length; ++index) {
        real += taps[index] * window[index].real();
        imaginary += taps[index] * window[index].imag();
    }
    return {real, imaginary};
}
