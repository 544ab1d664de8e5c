#pragma once

#include "AudioEncoder.h"

#include <memory>

struct gsm_state;

// GSM 6.10 in the framing WAV files use: mono, 320 samples packed into 65 bytes as two frames.
class Gsm610Encoder : public AudioEncoder {
public:
    static constexpr int FramesPerBlock = 320;
    static constexpr int BytesPerBlock = 65;

    // Null when the codec cannot be set up.
    static std::unique_ptr<Gsm610Encoder> create(const WaveFormat& input);
    ~Gsm610Encoder() override;

    WaveFormat outputFormat() const override;

protected:
    void encodeBlock(const qint16* samples, QByteArray& out) override;

private:
    Gsm610Encoder(const WaveFormat& input, gsm_state* codec);

    gsm_state* codec;
};
