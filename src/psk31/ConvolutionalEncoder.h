#pragma once

#include <QtGlobal>

// The rate-1/2, K=5 code of QPSK: the last five data bits (newest in bit 0) pick a phase shift of
// 0..3 quarter turns. Generator polynomials 0x19 and 0x17 act on the inverted bits, so a run of
// zeros (idle) gives half turns and a run of ones a steady carrier.
class ConvolutionalEncoder {
public:
    static int shiftFor(unsigned registerBits);

    // The shift that sending this bit makes.
    int push(bool bit) {
        history = ((history << 1) | (bit ? 1u : 0u)) & 0x1F;
        return shiftFor(history);
    }

private:
    unsigned history = 0;
};
