#pragma once

#include <QByteArray>
#include <vector>

// International Morse code as a key timeline: one entry per dot length, true while the key is
// down (dot 1, dash 3, gaps 1 inside a letter, 3 between letters, 7 between words).
class MorseCode {
public:
    // Characters without a Morse sign are left out.
    static std::vector<bool> timeline(const QByteArray& text);
};
