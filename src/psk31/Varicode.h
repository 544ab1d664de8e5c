#pragma once

#include <QtGlobal>

// The PSK31 alphabet: a prefix-free code whose words start and end with a 1 and hold no "00",
// so two zeros mark the gap between characters. Codes 0..127 follow the published table; codes
// 128..255 take the words the table leaves unused, shortest first and in numeric order within a
// length, so every Windows-1252 byte has a word.
class Varicode {
public:
    struct Word {
        quint16 bits = 0; // sent most significant first
        int length = 0;
    };
    static constexpr int LongestWord = 12;

    static Word encode(quint8 code);
    // -1 when the bits are no word of the code.
    static int decode(quint16 bits, int length);
};
