#pragma once

#include "shell/Result.h"

#include <QString>
#include <vector>

// Mono audio in RIFF WAV files: reads 8, 16, 24 and 32-bit integer and 32-bit float PCM at any
// rate, mixing channels down; writes 16-bit mono through a scratch file, so a failed write never
// replaces a good file.
class WaveFile {
public:
    struct Audio {
        std::vector<float> samples; // -1..1
        int sampleRate = 0;
    };

    static Result<Audio> read(const QString& path);
    static Result<> write(const QString& path, const std::vector<float>& samples, int sampleRate);
};
