#pragma once

#include "AudioEncoder.h"

#include <array>

// IMA ADPCM in the WAV block layout: per channel a 4-byte header holding the block's first
// sample and step index, then 4-bit codes, channels interleaved in groups of 4 bytes.
class ImaAdpcmEncoder : public AudioEncoder {
public:
    explicit ImaAdpcmEncoder(const WaveFormat& input);

    WaveFormat outputFormat() const override;

    static int blockAlignFor(const WaveFormat& input);
    static int framesPerBlockFor(const WaveFormat& input);

protected:
    void encodeBlock(const qint16* samples, QByteArray& out) override;

private:
    struct ChannelState {
        int predictor = 0;
        int stepIndex = 0;
    };

    quint8 encodeSample(ChannelState& state, int sample);

    std::array<ChannelState, 2> states;
};
