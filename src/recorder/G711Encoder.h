#pragma once

#include "AudioEncoder.h"

// G.711 companding, one byte per sample: µ-law or A-law.
class G711Encoder : public AudioEncoder {
public:
    enum Law { MuLaw, ALaw };

    G711Encoder(const WaveFormat& input, Law law);

    WaveFormat outputFormat() const override;

    static quint8 muLawOf(int sample);
    static quint8 aLawOf(int sample);

protected:
    void encodeBlock(const qint16* samples, QByteArray& out) override;

private:
    const Law law;
};
