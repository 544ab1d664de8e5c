#pragma once

#include <QtGlobal>
#include <array>
#include <complex>
#include <optional>
#include <vector>

// Maximum-likelihood decoding of the QPSK convolutional code from the received phase differences.
// Soft decisions weigh each quarter-turn hypothesis by its correlation with the difference; hard
// decisions first round the difference to the nearest quarter turn (kept to measure the gain).
class ViterbiDecoder {
public:
    enum class Decisions { Soft, Hard };
    static constexpr int Depth = 32;

    explicit ViterbiDecoder(Decisions decisions = Decisions::Soft);
    void reset();
    // One symbol's phase difference; the bit decided Depth symbols back once the path is that long.
    std::optional<bool> push(std::complex<float> difference);

private:
    static constexpr int States = 16;

    Decisions decisions;
    std::array<double, States> metrics{};
    std::vector<quint16>
        survivors; // per symbol: bit s set when state s came from a high predecessor
    std::size_t newest = 0;
    std::size_t length = 0;
};
