#pragma once

#include "WaveFormat.h"

// Lowest and highest sample of a block on the unsigned 8-bit scale (128 is silence), for the
// scope display.
class LevelRange {
public:
    int minimum = 128;
    int maximum = 128;

    static LevelRange of(const char* data, int bytes, const WaveFormat& format);

    friend bool operator==(const LevelRange&, const LevelRange&) = default;
};
