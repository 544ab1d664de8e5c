#include "FrequencyTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double AverageWeight = 0.02;
constexpr double SlowLoopGain = 0.001;
constexpr double FastLoopGain = 0.005;
// The fast loop keeps to what the baseband can show.
constexpr double FastModeRange = 200.0;
} // namespace

FrequencyTracker::FrequencyTracker(double sampleRate) : sampleRate(sampleRate) {
}

void FrequencyTracker::setLimit(int afcLimit) {
    limit = std::max(afcLimit, 0);
    if (limit == 0)
        correction = 0.0;
}

void FrequencyTracker::reset() {
    previous = {};
    average = {};
    correction = 0.0;
}

double FrequencyTracker::push(std::complex<float> sample) {
    if (limit == 0)
        return 0.0;
    std::complex<double> stripped(sample.real(), sample.imag());
    stripped = power == 2 ? stripped * stripped : (stripped * stripped) * (stripped * stripped);
    // Taking the square root of the magnitude keeps bursts of noise from steering the loop.
    const double magnitude = std::abs(stripped);
    const std::complex<double> normalised =
        magnitude > 0.0 ? stripped / std::sqrt(magnitude) : std::complex<double>();
    average += AverageWeight * (normalised * std::conj(previous) - average);
    previous = normalised;
    if (std::abs(average) == 0.0)
        return correction;
    const double error = std::arg(average) * sampleRate / (2.0 * std::numbers::pi * power);
    const bool fast = limit == FastMode;
    correction += (fast ? FastLoopGain : SlowLoopGain) * error;
    const double bound = fast ? FastModeRange : std::min<double>(limit, 1000.0);
    correction = std::clamp(correction, -bound, bound);
    return correction;
}
