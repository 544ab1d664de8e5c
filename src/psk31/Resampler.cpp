#include "Resampler.h"

#include <cmath>
#include <soxr.h>

Result<std::vector<float>> Resampler::convert(const std::vector<float>& input, double fromRate,
                                      double toRate) {
    if (fromRate <= 0.0 || toRate <= 0.0)
        return Failure(QStringLiteral("The sample rate %1 Hz cannot be converted.").arg(fromRate));
    if (input.empty())
        return std::vector<float>();
    const auto outputLength =
        static_cast<std::size_t>(std::floor(input.size() * toRate / fromRate));
    std::vector<float> output(outputLength);
    const soxr_io_spec_t formats = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    std::size_t produced = 0;
    const soxr_error_t error =
        soxr_oneshot(fromRate, toRate, 1, input.data(), input.size(), nullptr, output.data(),
                     output.size(), &produced, &formats, &quality, nullptr);
    if (error != nullptr)
        return Failure(QStringLiteral("The audio cannot be resampled: %1")
                           .arg(QString::fromLocal8Bit(error)));
    output.resize(produced);
    return output;
}
