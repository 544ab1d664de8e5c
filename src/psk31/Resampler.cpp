#include "Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double ZeroCrossings = 16.0;
constexpr double PassFraction = 0.9;
} // namespace

std::vector<float> Resampler::convert(const std::vector<float>& input, double fromRate,
                                      double toRate) {
    if (input.empty() || fromRate <= 0.0 || toRate <= 0.0)
        return {};
    const double ratio = toRate / fromRate;
    const double scale = std::min(1.0, ratio);
    const double cutoff = 0.5 * scale * PassFraction; // cycles per input sample
    const double halfWidth = ZeroCrossings / scale;   // input samples either side
    const auto outputLength = static_cast<std::size_t>(std::floor(input.size() * ratio));
    std::vector<float> output(outputLength);
    const auto last = static_cast<long>(input.size()) - 1;
    for (std::size_t index = 0; index < outputLength; ++index) {
        const double time = index / ratio;
        const long first = std::max(0L, static_cast<long>(std::ceil(time - halfWidth)));
        const long end = std::min(last, static_cast<long>(std::floor(time + halfWidth)));
        double sum = 0.0;
        for (long source = first; source <= end; ++source) {
            const double distance = time - source;
            const double argument = 2.0 * cutoff * distance;
            const double sinc = argument == 0.0 ? 1.0
                                                : std::sin(std::numbers::pi * argument) /
                                                      (std::numbers::pi * argument);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * distance / halfWidth);
            sum += input[static_cast<std::size_t>(source)] * 2.0 * cutoff * sinc * window;
        }
        output[index] = static_cast<float>(sum);
    }
    return output;
}
