#pragma once

#include "shell/Result.h"

#include <memory>
#include <vector>

struct soxr;

// Changes the rate of a stream of mono audio block by block through libsoxr, for a sound card
// that runs at its own rate: the blocks joined are what one conversion of the whole would give,
// less the filter's short delay at the start.
class StreamResampler {
public:
    [[nodiscard]] static Result<std::unique_ptr<StreamResampler>> between(double fromRate,
                                                                          double toRate);
    ~StreamResampler();
    StreamResampler(const StreamResampler&) = delete;
    StreamResampler& operator=(const StreamResampler&) = delete;

    // The audio converted so far from this block and those before it.
    std::vector<float> convert(const float* samples, int count);
    // What the filter still holds, once the stream has ended.
    std::vector<float> drain();

private:
    StreamResampler(soxr* converter, double ratio);
    std::vector<float> run(const float* samples, int count);

    soxr* converter;
    double ratio;
};
