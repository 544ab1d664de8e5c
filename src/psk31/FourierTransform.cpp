#include "FourierTransform.h"

#include <bit>
#include <numbers>
#include <utility>

void FourierTransform::transform(std::vector<std::complex<float>>& data) {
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
