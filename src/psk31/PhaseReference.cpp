#include "PhaseReference.h"

#include <cmath>

namespace {
constexpr float Memory = 0.5f;
}

std::complex<float> PhaseReference::push(std::complex<float> symbol) {
    const std::complex<float> difference = symbol * std::conj(reference);
    // The step most likely taken, as a unit turn of the reference.
    std::complex<float> step;
    if (quarterTurns) {
        if (std::abs(difference.real()) >= std::abs(difference.imag()))
            step = {difference.real() >= 0.0f ? 1.0f : -1.0f, 0.0f};
        else
            step = {0.0f, difference.imag() >= 0.0f ? 1.0f : -1.0f};
    } else {
        step = {difference.real() >= 0.0f ? 1.0f : -1.0f, 0.0f};
    }
    lastError = std::arg(difference * std::conj(step));
    reference = symbol + Memory * reference * step;
    return difference;
}
