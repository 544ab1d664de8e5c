#pragma once

#include <complex>
#include <vector>

namespace FourierTransform {
// In-place radix-2 FFT; the size must be a power of two.
void transform(std::vector<std::complex<float>>& data);
} // namespace FourierTransform
