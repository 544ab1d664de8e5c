#pragma once

#include <vector>

// The mean noise power in one bin of a baseband spectrum whose bins run by signed frequency from
// -size/2, taken from the median of the bins in the part the baseband filter passes whole: a
// signal or two there hardly moves a median. `scratch` spares an allocation per call.
double basebandNoisePerBin(const std::vector<float>& powers, double binHertz,
                           std::vector<float>& scratch);
