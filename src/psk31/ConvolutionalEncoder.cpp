#include "ConvolutionalEncoder.h"

#include <bit>

int ConvolutionalEncoder::shiftFor(unsigned registerBits) {
    const unsigned inverted = ~registerBits & 0x1F;
    const int high = std::popcount(inverted & 0x19u) & 1;
    const int low = std::popcount(inverted & 0x17u) & 1;
    return (high << 1) | low;
}
