#include "PowerDensityAnalyzer.h"

#include "FourierTransform.h"

#include <cmath>
#include <numbers>

PowerDensityAnalyzer::PowerDensityAnalyzer() : window(Size), buffer(Size), levels(Size / 2) {
    for (int index = 0; index < Size; ++index)
        window[static_cast<std::size_t>(index)] =
            static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * index / Size));
    collected.reserve(Size);
}

bool PowerDensityAnalyzer::push(const float* samples, int count) {
    bool ready = false;
    for (int index = 0; index < count; ++index) {
        collected.push_back(samples[index]);
        if (collected.size() < Size)
            continue;
        for (std::size_t sample = 0; sample < Size; ++sample)
            buffer[sample] = {collected[sample] * window[sample], 0.0f};
        collected.clear();
        FourierTransform::transform(buffer);
        for (std::size_t bin = 0; bin < levels.size(); ++bin)
            levels[bin] = 10.0f * std::log10(std::norm(buffer[bin]) + 1e-12f);
        ready = true;
    }
    return ready;
}
