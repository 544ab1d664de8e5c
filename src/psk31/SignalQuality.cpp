#include "SignalQuality.h"

#include <algorithm>
#include <cmath>

void SignalQuality::setSpeed(int value) {
    if (value == 1)
        weight = 1.0 / 40.0;
    else if (value >= 10)
        weight = 1.0 / std::min(value, 200);
    else
        weight = 1.0 / 8.0;
}

void SignalQuality::push(std::complex<float> difference) {
    if (std::norm(difference) == 0.0f)
        return;
    const double fit = std::cos(power * static_cast<double>(std::arg(difference)));
    average += weight * (fit - average);
}

int SignalQuality::level() const {
    return static_cast<int>(std::lround(std::clamp(average, 0.0, 1.0) * 100.0));
}
