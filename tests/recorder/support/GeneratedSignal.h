#pragma once

#include "recorder/PcmSource.h"

#include <QByteArray>
#include <QList>

// Silence with bursts of known extent. Every burst's first and last frames sit at +amplitude
// (or -amplitude for negative-only bursts), so where the squelch opens and closes is known
// exactly. Any frame range can be produced again to compare with what was recorded.
class GeneratedSignal : public PcmSource {
public:
    enum Kind { Tone, Noise, NegativeOnly };
    enum Channels { Left = 1, Right = 2, Both = 3 };

    struct Burst {
        qint64 start;
        qint64 length;
        Kind kind;
        int channels = Both;

        qint64 last() const { return start + length - 1; }
    };

    static constexpr int Amplitude = 64 * 256;

    GeneratedSignal(const WaveFormat& format, qint64 totalFrames, const QList<Burst>& bursts,
                    int offset = 0);

    WaveFormat format() const override { return wave; }
    qint64 read(char* data, qint64 maximumBytes) override;

    QByteArray frames(qint64 first, qint64 end) const;
    qint64 totalFrames() const { return total; }
    const QList<Burst>& bursts() const { return burstList; }

private:
    int sampleOf(const Burst& burst, qint64 frame) const;

    WaveFormat wave;
    qint64 total;
    QList<Burst> burstList;
    int offset;
    qint64 position = 0;
};
