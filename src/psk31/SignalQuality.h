#pragma once

#include "PskMode.h"

#include <complex>

// The signal level (0..100) and the squelch. The level is how well the phase differences sit on
// the mode's constellation (cos of twice the error for BPSK, four times for QPSK), averaged:
// 100 for a clean signal, near 0 for noise. The squelch opens at threshold 0 always, otherwise
// when the level reaches the threshold; a BPSK squelch closes below the threshold, a QPSK one
// only well below it. Speed 0 averages fast, 1 slowly, 10..200 over that many
// BPSK31 symbols; a faster mode averages over more of its own symbols, for the same time.
class SignalQuality {
public:
    void setMode(PskMode mode);
    void setThreshold(int value) { threshold = value; }
    void setSpeed(int value);
    void push(std::complex<float> difference);
    int level() const;
    bool open() const { return threshold <= 0 || isOpen; }
    bool squelching() const { return threshold > 0; }
    void reset() {
        average = 0.0;
        isOpen = false;
    }

private:
    int power = 2;
    int threshold = 0;
    int speed = 0;
    double symbolsPerBpsk31Symbol = 1.0;
    double weight = 1.0 / 8.0;
    double average = 0.0;
    double closeFraction = 1.0;
    bool isOpen = false;
};
