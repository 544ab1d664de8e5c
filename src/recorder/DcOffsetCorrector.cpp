#include "DcOffsetCorrector.h"

#include "PcmSample.h"

#include <algorithm>
#include <numeric>

DcOffsetCorrector::DcOffsetCorrector(const CalibrationRecord& calibration) : record(calibration) {
}

ChannelMeans DcOffsetCorrector::process(char* data, int bytes, const WaveFormat& format) {
    if (record.mode == CalibrationRecord::Cal)
        learnOffsets(meansOf(data, bytes, format));
    if (record.mode != CalibrationRecord::Off)
        subtractOffsets(data, bytes, format);
    return meansOf(data, bytes, format);
}

ChannelMeans DcOffsetCorrector::meansOf(const char* data, int bytes, const WaveFormat& format) {
    const int frames = bytes / format.blockAlign;
    if (frames == 0)
        return {};
    qint64 sums[2] = {0, 0};
    for (int frame = 0; frame < frames; ++frame) {
        const char* frameData = data + frame * format.blockAlign;
        for (int channel = 0; channel < format.channels; ++channel)
            sums[channel] += PcmSample::read(frameData, channel, format);
    }
    ChannelMeans means;
    means.left = static_cast<int>(sums[0] / frames);
    if (format.channels == 2)
        means.right = static_cast<int>(sums[1] / frames);
    return means;
}

void DcOffsetCorrector::learnOffsets(const ChannelMeans& means) {
    record.meansLeft[record.ringIndex] = static_cast<qint16>(means.left);
    record.meansRight[record.ringIndex] = static_cast<qint16>(means.right);
    record.ringIndex = (record.ringIndex + 1) % CalibrationRecord::RingSize;
    // The sum of twenty 16-bit means times 0.05, truncated towards zero.
    const auto average = [](const auto& ring) {
        return static_cast<qint16>(std::accumulate(ring.begin(), ring.end(), 0) /
                                   CalibrationRecord::RingSize);
    };
    record.offsetLeft = average(record.meansLeft);
    record.offsetRight = average(record.meansRight);
}

void DcOffsetCorrector::subtractOffsets(char* data, int bytes, const WaveFormat& format) const {
    const int offsets[2] = {record.offsetLeft, record.offsetRight};
    const int frames = bytes / format.blockAlign;
    for (int frame = 0; frame < frames; ++frame) {
        char* frameData = data + frame * format.blockAlign;
        for (int channel = 0; channel < format.channels; ++channel) {
            const int corrected = PcmSample::read(frameData, channel, format) - offsets[channel];
            PcmSample::write(frameData, channel, std::clamp(corrected, -32768, 32767), format);
        }
    }
}
