#include "ImdMeter.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int WindowSymbols = 8;
// Reversals before and after the window, so no character edge falls inside it.
constexpr int GuardSymbols = 2;
} // namespace

ImdMeter::ImdMeter(double sampleRate, PskMode mode)
    : sampleRate(sampleRate), toneOffset(PskModes::symbolRate(mode) / 2.0),
      samplesPerSymbol(static_cast<std::size_t>(sampleRate / PskModes::symbolRate(mode))),
      window((WindowSymbols + 2 * GuardSymbols) * samplesPerSymbol) {
}

void ImdMeter::pushSample(std::complex<float> baseband) {
    window[position] = baseband;
    position = (position + 1) % window.size();
}

std::optional<int> ImdMeter::pushSymbol(bool reversal) {
    reversalRun = reversal ? reversalRun + 1 : 0;
    if (reversalRun < WindowSymbols + 2 * GuardSymbols ||
        (reversalRun - 2 * GuardSymbols) % WindowSymbols != 0)
        return std::nullopt;
    const auto power = [this](double offset) {
        std::complex<double> sum;
        // The oldest samples: the newest run ahead of the decisions by the filters' delay.
        for (std::size_t index = 0; index < WindowSymbols * samplesPerSymbol; ++index) {
            const std::complex<float> sample = window[(position + index) % window.size()];
            sum += std::complex<double>(sample.real(), sample.imag()) *
                   std::polar(1.0, -2.0 * std::numbers::pi * offset * index / sampleRate);
        }
        return std::norm(sum);
    };
    const double tones = power(toneOffset) + power(-toneOffset);
    const double products = power(3.0 * toneOffset) + power(-3.0 * toneOffset);
    if (tones <= 0.0)
        return std::nullopt;
    return static_cast<int>(
        std::lround(10.0 * std::log10(std::max(products, tones * 1e-6) / tones)));
}
