#include "FrequencyTracker.h"

#include "BasebandNoise.h"
#include "FourierTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// About a second of baseband, in bins of about a hertz.
constexpr std::size_t SearchLength = 1024;
// How many standard deviations of the noise's sum the signal's sum must stand above its mean:
// noise alone practically never reaches it.
constexpr double ClearOfNoise = 8.0;
// Symbols the fine control follows a found signal for before the receiver must hold it.
constexpr double SettleSeconds = 3.0;
// A signal found this close to where the control already is stays with the fine control, which
// pulls in from up to an eighth of the symbol rate and is far more precise.
constexpr double JumpHertz = 6.0;
// Spectra are averaged over a few searches at the same frequency.
constexpr float SpectrumWeight = 0.3f;
constexpr double LockedGain = 0.01; // per symbol
constexpr double StepWeight = 0.05;
constexpr double SymbolGain = 0.01;
constexpr double FastModeFactor = 5.0;
// The fast loop keeps to what the baseband can show.
constexpr double FastModeRange = 200.0;
} // namespace

FrequencyTracker::FrequencyTracker(double sampleRate) : sampleRate(sampleRate) {
    collected.reserve(SearchLength);
    setMode(PskMode::Bpsk31);
}

void FrequencyTracker::setMode(PskMode mode) {
    power = mode == PskMode::Bpsk31 ? 2 : 4;
    symbolStep.setPower(power);
    symbolRate = PskModes::symbolRate(mode);
    // The main lobe of the raised-cosine pulse two symbols long reaches one symbol rate out;
    // its power falls off about as a raised cosine over that width.
    const double binHertz = sampleRate / static_cast<double>(SearchLength);
    const auto bins = static_cast<std::size_t>(symbolRate / binHertz);
    shape.resize(bins);
    for (std::size_t bin = 0; bin < bins; ++bin)
        shape[bin] = static_cast<float>(std::pow(
            std::cos(0.5 * std::numbers::pi * static_cast<double>(bin) / static_cast<double>(bins)),
            2));
    collected.clear();
    symbolsToSettle = 0;
}

void FrequencyTracker::setLimit(int afcLimit) {
    limit = std::max(afcLimit, 0);
    if (limit == 0)
        correction = 0.0;
}

void FrequencyTracker::reset() {
    averagePowers.clear();
    averageStep = {};
    collected.clear();
    symbolsToSettle = 0;
    correction = 0.0;
}

void FrequencyTracker::moveBy(double hertz) {
    if (limit == 0)
        return;
    correction = std::clamp(correction + hertz, -bound(), bound());
    averagePowers.clear();
    collected.clear();
    averageStep = {};
    symbolsToSettle = static_cast<int>(SettleSeconds * symbolRate);
}

double FrequencyTracker::bound() const {
    return limit == FastMode ? FastModeRange : std::min<double>(limit, 1000.0);
}

void FrequencyTracker::steer(double errorHertz, double gain) {
    if (limit == 0)
        return;
    correction += (limit == FastMode ? FastModeFactor * gain : gain) * errorHertz;
    correction = std::clamp(correction, -bound(), bound());
}

void FrequencyTracker::pushSearching(std::complex<float> sample, bool holding) {
    if (limit == 0)
        return;
    collected.push_back(sample);
    if (collected.size() == SearchLength)
        search(holding);
}

void FrequencyTracker::search(bool holding) {
    const auto size = static_cast<int>(SearchLength);
    spectrum.resize(SearchLength);
    for (std::size_t index = 0; index < SearchLength; ++index) {
        const double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(index) /
                                 static_cast<double>(SearchLength));
        spectrum[index] = collected[index] * static_cast<float>(hann);
    }
    collected.clear();
    FourierTransform::transform(spectrum);
    // Bins as signed frequencies, from -size/2.
    const bool first = averagePowers.empty();
    averagePowers.resize(SearchLength);
    for (int bin = 0; bin < size; ++bin) {
        const float binPower =
            std::norm(spectrum[static_cast<std::size_t>((bin + size / 2) % size)]);
        float& average = averagePowers[static_cast<std::size_t>(bin)];
        average = first ? binPower : average + SpectrumWeight * (binPower - average);
    }
    const std::vector<float>& binPowers = averagePowers;
    const auto powerAt = [&](int frequencyBin) {
        const int index = frequencyBin + size / 2;
        return index >= 0 && index < size ? binPowers[static_cast<std::size_t>(index)] : 0.0f;
    };

    const double binHertz = sampleRate / static_cast<double>(SearchLength);
    std::vector<float> scratch;
    const double noiseMean = basebandNoisePerBin(binPowers, binHertz, scratch);

    const int width = static_cast<int>(shape.size());
    const auto sumUnderShape = [&](int centre) {
        double sum = powerAt(centre) * shape[0];
        for (int bin = 1; bin < width; ++bin)
            sum += shape[static_cast<std::size_t>(bin)] *
                   (powerAt(centre - bin) + powerAt(centre + bin));
        return sum;
    };
    double shapeSum = shape[0];
    double shapeSquares = shape[0] * shape[0];
    for (int bin = 1; bin < width; ++bin) {
        shapeSum += 2.0 * shape[static_cast<std::size_t>(bin)];
        shapeSquares +=
            2.0 * shape[static_cast<std::size_t>(bin)] * shape[static_cast<std::size_t>(bin)];
    }

    // Candidates: every bin that keeps the correction within the limit and the signal's hump
    // within the baseband.
    const int reach = size / 2 - width;
    double best = 0.0;
    int peak = 0;
    for (int bin = -reach; bin <= reach; ++bin) {
        if (std::abs(correction + bin * binHertz) > bound())
            continue;
        const double sum = sumUnderShape(bin);
        if (sum > best) {
            best = sum;
            peak = bin;
        }
    }
    if (best - noiseMean * shapeSum <= ClearOfNoise * noiseMean * std::sqrt(shapeSquares))
        return;
    // The sum is smooth around its peak; a parabola through three points places it between bins.
    const double below = sumUnderShape(peak - 1);
    const double above = sumUnderShape(peak + 1);
    const double curvature = below - 2.0 * best + above;
    const double between =
        curvature < 0.0 ? std::clamp(0.5 * (below - above) / curvature, -0.5, 0.5) : 0.0;
    const double found = (peak + between) * binHertz;
    if (std::abs(found) > JumpHertz && !holding) {
        correction = std::clamp(correction + found, -bound(), bound());
        averagePowers.clear();
    }
    symbolsToSettle = static_cast<int>(SettleSeconds * symbolRate);
}

void FrequencyTracker::pushSymbol(std::complex<float> symbol) {
    if (symbolsToSettle > 0)
        --symbolsToSettle;
    const auto step = symbolStep.push(symbol);
    if (!step)
        return;
    averageStep += StepWeight * (std::complex<double>(step->real(), step->imag()) - averageStep);
    steer(std::arg(averageStep) * symbolRate / (2.0 * std::numbers::pi * power), SymbolGain);
}

void FrequencyTracker::pushLocked(float phaseError) {
    steer(phaseError * symbolRate / (2.0 * std::numbers::pi), LockedGain);
}
