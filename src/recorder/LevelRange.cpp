#include "LevelRange.h"

#include <QtEndian>
#include <algorithm>

LevelRange LevelRange::of(const char* data, int bytes, const WaveFormat& format) {
    LevelRange range;
    if (bytes <= 0)
        return range;
    if (format.isSixteenBit()) {
        int low = 32767;
        int high = -32768;
        for (int offset = 0; offset + 1 < bytes; offset += 2) {
            const int value = qFromLittleEndian<qint16>(data + offset);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        range.minimum = (low >> 8) + 128;
        range.maximum = (high >> 8) + 128;
        return range;
    }
    const auto* samples = reinterpret_cast<const quint8*>(data);
    const auto [low, high] = std::minmax_element(samples, samples + bytes);
    range.minimum = *low;
    range.maximum = *high;
    return range;
}
