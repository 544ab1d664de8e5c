#include "ViterbiDecoder.h"

#include "ConvolutionalEncoder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

ViterbiDecoder::ViterbiDecoder(Decisions decisions) : decisions(decisions), survivors(Depth + 1) {
}

void ViterbiDecoder::reset() {
    metrics.fill(0.0);
    length = 0;
    newest = 0;
}

std::optional<bool> ViterbiDecoder::push(std::complex<float> difference) {
    std::complex<double> received(difference.real(), difference.imag());
    if (decisions == Decisions::Hard) {
        const int quarter =
            static_cast<int>(std::lround(std::arg(received) / (std::acos(-1.0) / 2.0))) & 3;
        static const std::complex<double> points[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        received = points[quarter];
    }
    // Correlation with each quarter-turn shift: 0, +90, 180 and -90 degrees.
    const std::array<double, 4> correlation = {received.real(), received.imag(), -received.real(),
                                               -received.imag()};
    std::array<double, States> next;
    quint16 choices = 0;
    for (int state = 0; state < States; ++state) {
        const unsigned bit = static_cast<unsigned>(state) & 1;
        double best = -std::numeric_limits<double>::infinity();
        for (unsigned high = 0; high < 2; ++high) {
            const unsigned previous = (static_cast<unsigned>(state) >> 1) | (high << 3);
            const unsigned registerBits = (previous << 1) | bit;
            const double metric =
                metrics[previous] + correlation[ConvolutionalEncoder::shiftFor(registerBits)];
            if (metric > best) {
                best = metric;
                if (high != 0)
                    choices |= static_cast<quint16>(1u << state);
                else
                    choices &= static_cast<quint16>(~(1u << state));
            }
        }
        next[state] = best;
    }
    const double top = *std::max_element(next.begin(), next.end());
    for (int state = 0; state < States; ++state)
        metrics[state] = next[state] - top;
    newest = (newest + 1) % survivors.size();
    survivors[newest] = choices;
    if (++length <= Depth)
        return std::nullopt;
    auto state = static_cast<unsigned>(
        std::distance(metrics.begin(), std::max_element(metrics.begin(), metrics.end())));
    std::size_t step = newest;
    for (int back = 0; back < Depth; ++back) {
        const unsigned high = (survivors[step] >> state) & 1u;
        state = (state >> 1) | (high << 3);
        step = (step + survivors.size() - 1) % survivors.size();
    }
    return (state & 1u) != 0;
}
