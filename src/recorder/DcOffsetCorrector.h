#pragma once

#include "CalibrationRecord.h"
#include "ChannelMeans.h"
#include "WaveFormat.h"

// Removes the sound card's constant offset from each block before the squelch sees it.
class DcOffsetCorrector {
public:
    explicit DcOffsetCorrector(const CalibrationRecord& calibration = {});

    const CalibrationRecord& calibration() const { return record; }
    void setMode(CalibrationRecord::Mode mode) { record.mode = mode; }

    // Corrects the block in place and returns the means after correction.
    ChannelMeans process(char* data, int bytes, const WaveFormat& format);

    static ChannelMeans meansOf(const char* data, int bytes, const WaveFormat& format);

private:
    void learnOffsets(const ChannelMeans& means);
    void subtractOffsets(char* data, int bytes, const WaveFormat& format) const;

    CalibrationRecord record;
};
