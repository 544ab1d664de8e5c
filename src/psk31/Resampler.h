#pragma once

#include "shell/Result.h"

#include <vector>

// Changes the sample rate of mono audio through libsoxr at high quality: nothing folds into the
// band, and a ten-minute recording takes well under a second.
class Resampler {
public:
    [[nodiscard]] static Result<std::vector<float>> convert(const std::vector<float>& input, double fromRate,
                                      double toRate);
};
