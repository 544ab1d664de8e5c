#include "BasebandNoise.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

namespace {
// Noise is measured within the part of the baseband its filter passes whole.
constexpr double NoiseWidthHertz = 200.0;
// The median of noise power in a bin is ln 2 times its mean.
constexpr double MedianToMean = 1.0 / std::numbers::ln2;
} // namespace

double basebandNoisePerBin(const std::vector<float>& powers, double binHertz,
                           std::vector<float>& scratch) {
    const auto centre = static_cast<std::ptrdiff_t>(powers.size() / 2);
    const auto noiseBins = static_cast<std::ptrdiff_t>(NoiseWidthHertz / binHertz);
    scratch.assign(powers.begin() + centre - noiseBins, powers.begin() + centre + noiseBins + 1);
    std::nth_element(scratch.begin(), scratch.begin() + noiseBins, scratch.end());
    return scratch[static_cast<std::size_t>(noiseBins)] * MedianToMean;
}
