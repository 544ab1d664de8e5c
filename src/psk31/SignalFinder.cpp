#include "SignalFinder.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the width of a PSK31 or QPSK63 signal's main lobe, plus the drift of a few bins.
constexpr double HalfWidthHertz = 40.0;

float noiseFloor(std::vector<float> decibels) {
    const auto middle = decibels.begin() + static_cast<std::ptrdiff_t>(decibels.size() / 2);
    std::nth_element(decibels.begin(), middle, decibels.end());
    return *middle;
}

double power(float decibels) {
    return std::pow(10.0, decibels / 10.0);
}

} // namespace

double SignalFinder::centreNear(const std::vector<float>& decibels, double binHertz, double hertz) {
    if (decibels.empty() || binHertz <= 0.0)
        return hertz;
    const auto lastBin = static_cast<long>(decibels.size()) - 1;
    const auto binOf = [&](double frequency) {
        return std::clamp(std::lround(frequency / binHertz), 0L, lastBin);
    };
    long strongest = binOf(hertz);
    for (long bin = binOf(hertz - ReachHertz); bin <= binOf(hertz + ReachHertz); ++bin)
        if (decibels[static_cast<std::size_t>(bin)] > decibels[static_cast<std::size_t>(strongest)])
            strongest = bin;
    const float floor = noiseFloor(decibels);
    if (decibels[static_cast<std::size_t>(strongest)] < floor + AboveNoiseDecibels)
        return hertz;
    // Centred on the strongest bin first, which may be one of the two lines, then on the middle
    // found, so the window is even about the signal.
    double centre = static_cast<double>(strongest) * binHertz;
    for (int pass = 0; pass < 2; ++pass) {
        double weight = 0.0;
        double moment = 0.0;
        for (long bin = binOf(centre - HalfWidthHertz); bin <= binOf(centre + HalfWidthHertz);
             ++bin) {
            const double above =
                std::max(0.0, power(decibels[static_cast<std::size_t>(bin)]) - power(floor));
            weight += above;
            moment += above * static_cast<double>(bin) * binHertz;
        }
        if (weight > 0.0)
            centre = moment / weight;
    }
    return centre;
}
