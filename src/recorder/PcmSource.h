#pragma once

#include "WaveFormat.h"

// Audio that a file-backed capture plays: a WAV file or generated samples.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual WaveFormat format() const = 0;
    // Up to maximumBytes of whole frames; 0 at the end, -1 on a read error.
    virtual qint64 read(char* data, qint64 maximumBytes) = 0;
};
