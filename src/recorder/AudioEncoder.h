#pragma once

#include "WaveFormat.h"

#include <QByteArray>
#include <vector>

// Turns PCM blocks of the input format into a compressed format, in whole output blocks.
// Input that does not fill an output block is carried into the next call.
class AudioEncoder {
public:
    AudioEncoder(const WaveFormat& input, int framesPerBlock);
    virtual ~AudioEncoder() = default;

    virtual WaveFormat outputFormat() const = 0;

    void encode(const char* pcm, qint64 bytes, QByteArray& out);
    // Pads what is left with silence to one last block.
    void finish(QByteArray& out);

protected:
    // samples: framesPerBlock frames, interleaved, signed 16-bit.
    virtual void encodeBlock(const qint16* samples, QByteArray& out) = 0;

    const WaveFormat input;

private:
    const int framesPerBlock;
    std::vector<qint16> pending;
    QByteArray partialFrame;
};
