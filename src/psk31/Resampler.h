#pragma once

#include <vector>

// Changes the sample rate of mono audio with a windowed-sinc interpolator whose cutoff sits below
// the lower of the two Nyquist frequencies, so nothing folds into the band.
class Resampler {
public:
    static std::vector<float> convert(const std::vector<float>& input, double fromRate,
                                      double toRate);
};
