#include "FrequencyTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double AverageWeight = 0.005;
constexpr double SearchGain = 0.0005;    // per baseband sample
constexpr double CleanSearchGain = 0.01; // added for a clean tone
constexpr double LockedGain = 0.01;      // per symbol
constexpr double FastModeFactor = 5.0;
// The fast loop keeps to what the baseband can show.
constexpr double FastModeRange = 200.0;
} // namespace

FrequencyTracker::FrequencyTracker(double sampleRate) : sampleRate(sampleRate) {
}

void FrequencyTracker::setMode(PskMode mode) {
    power = mode == PskMode::Bpsk31 ? 2 : 4;
    symbolRate = PskModes::symbolRate(mode);
}

void FrequencyTracker::setLimit(int afcLimit) {
    limit = std::max(afcLimit, 0);
    if (limit == 0)
        correction = 0.0;
}

void FrequencyTracker::reset() {
    previous = {};
    average = {};
    averageMagnitude = 0.0;
    correction = 0.0;
}

void FrequencyTracker::steer(double errorHertz, double gain) {
    if (limit == 0)
        return;
    const bool fast = limit == FastMode;
    correction += (fast ? FastModeFactor * gain : gain) * errorHertz;
    const double bound = fast ? FastModeRange : std::min<double>(limit, 1000.0);
    correction = std::clamp(correction, -bound, bound);
}

void FrequencyTracker::pushSearching(std::complex<float> sample) {
    if (limit == 0)
        return;
    std::complex<double> stripped(sample.real(), sample.imag());
    stripped = power == 2 ? stripped * stripped : (stripped * stripped) * (stripped * stripped);
    // Taking the square root of the magnitude keeps bursts of noise from steering the loop.
    const double magnitude = std::abs(stripped);
    const std::complex<double> normalised =
        magnitude > 0.0 ? stripped / std::sqrt(magnitude) : std::complex<double>();
    const std::complex<double> step = normalised * std::conj(previous);
    average += AverageWeight * (step - average);
    averageMagnitude += AverageWeight * (std::abs(step) - averageMagnitude);
    previous = normalised;
    if (averageMagnitude <= 0.0)
        return;
    // How steady the stripped tone is: near 1 for a clean signal, which is then pulled in fast,
    // and near 0 for a weak one, which moves the loop only slowly.
    const double coherence = std::abs(average) / averageMagnitude;
    steer(std::arg(average) * sampleRate / (2.0 * std::numbers::pi * power),
          SearchGain + CleanSearchGain * std::pow(coherence, 4));
}

void FrequencyTracker::pushLocked(float phaseError) {
    steer(phaseError * symbolRate / (2.0 * std::numbers::pi), LockedGain);
}
