#include "AwgnChannel.h"

#include <cmath>

AwgnChannel::AwgnChannel(double sampleRate, std::uint32_t seed)
    : sampleRate(sampleRate), generator(seed) {
}

void AwgnChannel::addNoise(std::vector<float>& samples, double snrDecibels, double signalPower) {
    const double snr = std::pow(10.0, snrDecibels / 10.0);
    const double noiseDensity = signalPower / (snr * ReferenceBandwidth);
    std::normal_distribution<double> noise(0.0, std::sqrt(noiseDensity * sampleRate / 2.0));
    for (float& sample : samples)
        sample = static_cast<float>(sample + noise(generator));
}

double AwgnChannel::meanPower(const std::vector<float>& samples, std::size_t first,
                              std::size_t last) {
    double sum = 0.0;
    for (std::size_t index = first; index < last; ++index)
        sum += static_cast<double>(samples[index]) * samples[index];
    return last > first ? sum / static_cast<double>(last - first) : 0.0;
}
