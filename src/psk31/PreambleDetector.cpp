#include "PreambleDetector.h"

#include "BasebandNoise.h"
#include "FourierTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr std::size_t WindowLength = 256;
constexpr std::size_t Hop = WindowLength / 2;
// Each line, summed over three bins, must reach this many times the noise's mean power in a bin:
// three bins of noise alone reach it about once in two million windows, both lines at once
// practically never, while a preamble 12 dB below the noise in 2.5 kHz reaches it most times.
constexpr float LineOverNoise = 20.0f;
// Reversals leave the carrier itself empty; a steady carrier or a voice does not.
constexpr float LineOverCarrier = 4.0f;
} // namespace

PreambleDetector::PreambleDetector(double sampleRate)
    : binHertz(sampleRate / static_cast<double>(WindowLength)), window(WindowLength),
      spectrum(WindowLength), powers(WindowLength) {
    setMode(PskMode::Bpsk31);
}

void PreambleDetector::setMode(PskMode mode) {
    halfRateBins = static_cast<int>(std::lround(PskModes::symbolRate(mode) / 2.0 / binHertz));
    reset();
}

void PreambleDetector::setRange(double low, double high) {
    lowest = low;
    highest = high;
}

void PreambleDetector::reset() {
    filled = 0;
}

std::optional<double> PreambleDetector::push(std::complex<float> sample) {
    window[filled++] = sample;
    if (filled < WindowLength)
        return std::nullopt;
    std::optional<double> found = search();
    // Half the window stays for the next look.
    std::copy(window.begin() + Hop, window.end(), window.begin());
    filled = WindowLength - Hop;
    return found;
}

float PreambleDetector::power(int bin) const {
    const int size = static_cast<int>(WindowLength);
    const int index = bin + size / 2;
    return index >= 0 && index < size ? powers[static_cast<std::size_t>(index)] : 0.0f;
}

float PreambleDetector::linePower(int bin) const {
    return power(bin - 1) + power(bin) + power(bin + 1);
}

// The line's peak between bins: a Hann window's main lobe is close to a Gaussian, whose logarithm
// is a parabola.
double PreambleDetector::linePeak(int bin) const {
    int peak = bin;
    for (const int neighbour : {bin - 1, bin + 1})
        if (power(neighbour) > power(peak))
            peak = neighbour;
    const double below = std::log(std::max(power(peak - 1), 1e-30f));
    const double at = std::log(std::max(power(peak), 1e-30f));
    const double above = std::log(std::max(power(peak + 1), 1e-30f));
    const double curvature = below - 2.0 * at + above;
    const double between =
        curvature < 0.0 ? std::clamp(0.5 * (below - above) / curvature, -0.5, 0.5) : 0.0;
    return (peak + between) * binHertz;
}

std::optional<double> PreambleDetector::search() {
    const auto size = static_cast<int>(WindowLength);
    for (std::size_t index = 0; index < WindowLength; ++index) {
        const double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(index) /
                                 static_cast<double>(WindowLength));
        spectrum[index] = window[index] * static_cast<float>(hann);
    }
    FourierTransform::transform(spectrum);
    // Bins as signed frequencies, from -size/2.
    for (int bin = 0; bin < size; ++bin)
        powers[static_cast<std::size_t>(bin)] =
            std::norm(spectrum[static_cast<std::size_t>((bin + size / 2) % size)]);

    const double noiseMean = basebandNoisePerBin(powers, binHertz, sorted);

    const int first =
        std::max(static_cast<int>(std::floor(lowest / binHertz)) - 1, -size / 2 + halfRateBins + 2);
    const int last =
        std::min(static_cast<int>(std::ceil(highest / binHertz)) + 1, size / 2 - halfRateBins - 2);
    float best = 0.0f;
    int carrier = 0;
    for (int bin = first; bin <= last; ++bin) {
        const float weaker = std::min(linePower(bin - halfRateBins), linePower(bin + halfRateBins));
        if (weaker > best) {
            best = weaker;
            carrier = bin;
        }
    }
    if (best < LineOverNoise * noiseMean || best < LineOverCarrier * linePower(carrier))
        return std::nullopt;
    const double found =
        0.5 * (linePeak(carrier - halfRateBins) + linePeak(carrier + halfRateBins));
    if (found < lowest || found > highest)
        return std::nullopt;
    return found;
}
