#pragma once

#include <complex>
#include <vector>

// The filter matched to a PSK31 symbol: a raised-cosine (Hann) pulse two symbols long, which is
// what the transmitter's cosine phase transitions add up to.
class MatchedFilter {
public:
    explicit MatchedFilter(int samplesPerSymbol);
    std::complex<float> push(std::complex<float> sample);

private:
    std::vector<float> taps;
    std::vector<std::complex<float>> history;
    std::size_t position = 0;
};
