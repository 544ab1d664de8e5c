#include "SignalQuality.h"

#include <algorithm>
#include <cmath>

namespace {
// The QPSK fit wanders twice as far as the BPSK one at the same readability, most of all in the
// second after a preamble while the clock and frequency settle, so an open QPSK squelch closes
// only somewhat below its threshold.
constexpr double QpskCloseFraction = 0.7;
} // namespace

void SignalQuality::setMode(PskMode mode) {
    power = mode == PskMode::Bpsk31 ? 2 : 4;
    closeFraction = mode == PskMode::Bpsk31 ? 1.0 : QpskCloseFraction;
    symbolsPerBpsk31Symbol = PskModes::symbolRate(mode) / PskModes::symbolRate(PskMode::Bpsk31);
    setSpeed(speed);
}

void SignalQuality::setSpeed(int value) {
    speed = value;
    double symbols = 8.0;
    if (value == 1)
        symbols = 40.0;
    else if (value >= 10)
        symbols = std::min(value, 200);
    weight = 1.0 / (symbols * symbolsPerBpsk31Symbol);
}

void SignalQuality::push(std::complex<float> difference) {
    if (std::norm(difference) == 0.0f)
        return;
    const double fit = std::cos(power * static_cast<double>(std::arg(difference)));
    average += weight * (fit - average);
    if (level() >= threshold)
        isOpen = true;
    else if (level() < threshold * closeFraction)
        isOpen = false;
}

int SignalQuality::level() const {
    return static_cast<int>(std::lround(std::clamp(average, 0.0, 1.0) * 100.0));
}
