#include "PowerDensityAnalyzer.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace {

// In-place radix-2 FFT.
void transform(std::vector<std::complex<float>>& data) {
    const std::size_t size = data.size();
    const int bits = std::countr_zero(size);
    for (std::size_t index = 0; index < size; ++index) {
        std::size_t reversed = 0;
        for (int bit = 0; bit < bits; ++bit)
            reversed |= ((index >> bit) & 1u) << (bits - 1 - bit);
        if (reversed > index)
            std::swap(data[index], data[reversed]);
    }
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const std::complex<float> step = std::polar(
            1.0f, static_cast<float>(-2.0 * std::numbers::pi / static_cast<double>(length)));
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<float> twiddle(1.0f, 0.0f);
            for (std::size_t offset = 0; offset < length / 2; ++offset) {
                const std::complex<float> odd = data[start + offset + length / 2] * twiddle;
                data[start + offset + length / 2] = data[start + offset] - odd;
                data[start + offset] += odd;
                twiddle *= step;
            }
        }
    }
}

} // namespace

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
        transform(buffer);
        for (std::size_t bin = 0; bin < levels.size(); ++bin)
            levels[bin] = 10.0f * std::log10(std::norm(buffer[bin]) + 1e-12f);
        ready = true;
    }
    return ready;
}
