#pragma once

// The modulation modes, numbered as the modem's callers number them.
enum class PskMode { Bpsk31 = 0, Qpsk63 = 9 };

namespace PskModes {
constexpr double symbolRate(PskMode mode) {
    return mode == PskMode::Bpsk31 ? 31.25 : 62.5;
}
constexpr int samplesPerSymbol(PskMode mode, int sampleRate) {
    return static_cast<int>(sampleRate / symbolRate(mode));
}
} // namespace PskModes
