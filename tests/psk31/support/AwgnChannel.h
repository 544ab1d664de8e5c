#pragma once

#include <cstdint>
#include <random>
#include <vector>

// White Gaussian noise at a signal-to-noise ratio measured in a 2.5 kHz bandwidth: with S the
// signal's mean power over the message, N0 = S / (SNR * 2500) and each real sample gets noise of
// variance N0 * fs / 2.
class AwgnChannel {
public:
    static constexpr double ReferenceBandwidth = 2500.0;

    AwgnChannel(double sampleRate, std::uint32_t seed);
    // Adds noise to the samples; signalPower is the mean power of the message part.
    void addNoise(std::vector<float>& samples, double snrDecibels, double signalPower);
    static double meanPower(const std::vector<float>& samples, std::size_t first, std::size_t last);

private:
    double sampleRate;
    std::mt19937 generator;
};
