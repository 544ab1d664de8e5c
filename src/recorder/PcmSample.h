#pragma once

#include "WaveFormat.h"

#include <QtEndian>

// Every level decision works on the signed 16-bit scale; 8-bit data is converted on the way
// in and back on the way out.
class PcmSample {
public:
    static int fromEightBit(quint8 sample) { return (sample - 128) * 256; }
    static quint8 toEightBit(int value) { return static_cast<quint8>((value >> 8) + 128); }

    static int read(const char* frameData, int channel, const WaveFormat& format) {
        if (format.isSixteenBit())
            return qFromLittleEndian<qint16>(frameData + 2 * channel);
        return fromEightBit(static_cast<quint8>(frameData[channel]));
    }

    static void write(char* frameData, int channel, int value, const WaveFormat& format) {
        if (format.isSixteenBit())
            qToLittleEndian<qint16>(static_cast<qint16>(value), frameData + 2 * channel);
        else
            frameData[channel] = static_cast<char>(toEightBit(value));
    }
};
