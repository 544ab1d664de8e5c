#include "StreamResampler.h"

#include <cmath>
#include <soxr.h>

Result<std::unique_ptr<StreamResampler>> StreamResampler::between(double fromRate, double toRate) {
    if (fromRate <= 0.0 || toRate <= 0.0)
        return Failure(QStringLiteral("The sample rate %1 Hz cannot be converted.").arg(fromRate));
    const soxr_io_spec_t formats = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr* converter = soxr_create(fromRate, toRate, 1, &error, &formats, &quality, nullptr);
    if (error != nullptr)
        return Failure(QStringLiteral("The audio cannot be resampled: %1")
                           .arg(QString::fromLocal8Bit(error)));
    return std::unique_ptr<StreamResampler>(new StreamResampler(converter, toRate / fromRate));
}

StreamResampler::StreamResampler(soxr* newConverter, double newRatio)
    : converter(newConverter), ratio(newRatio) {}

StreamResampler::~StreamResampler() {
    soxr_delete(converter);
}

std::vector<float> StreamResampler::convert(const float* samples, int count) {
    return count > 0 ? run(samples, count) : std::vector<float>();
}

std::vector<float> StreamResampler::drain() {
    return run(nullptr, 0);
}

// A null block tells the converter that the stream has ended.
std::vector<float> StreamResampler::run(const float* samples, int count) {
    std::vector<float> output;
    std::vector<float> room(static_cast<std::size_t>(std::ceil(count * ratio)) + 64);
    std::size_t taken = 0;
    do {
        std::size_t used = 0;
        std::size_t produced = 0;
        soxr_process(converter, samples == nullptr ? nullptr : samples + taken,
                     static_cast<std::size_t>(count) - taken, &used, room.data(), room.size(),
                     &produced);
        taken += used;
        output.insert(output.end(), room.begin(), room.begin() + static_cast<long>(produced));
        if (produced < room.size() && taken == static_cast<std::size_t>(count))
            break;
    } while (true);
    return output;
}
