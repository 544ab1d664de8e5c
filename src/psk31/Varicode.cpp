#include "Varicode.h"

#include <array>
#include <string_view>

namespace {

// Words for codes 0..127 as the published table gives them.
constexpr std::array<std::string_view, 128> PublishedWords = {
    "1010101011", "1011011011", "1011101101", "1101110111", "1011101011", "1101011111",
    "1011101111", "1011111101", "1011111111", "11101111",   "11101",      "1101101111",
    "1011011101", "11111",      "1101110101", "1110101011", "1011110111", "1011110101",
    "1110101101", "1110101111", "1101011011", "1101101011", "1101101101", "1101010111",
    "1101111011", "1101111101", "1110110111", "1101010101", "1101011101", "1110111011",
    "1011111011", "1101111111", "1",          "111111111",  "101011111",  "111110101",
    "111011011",  "1011010101", "1010111011", "101111111",  "11111011",   "11110111",
    "101101111",  "111011111",  "1110101",    "110101",     "1010111",    "110101111",
    "10110111",   "10111101",   "11101101",   "11111111",   "101110111",  "101011011",
    "101101011",  "110101101",  "110101011",  "110110111",  "11110101",   "110111101",
    "111101101",  "1010101",    "111010111",  "1010101111", "1010111101", "1111101",
    "11101011",   "10101101",   "10110101",   "1110111",    "11011011",   "11111101",
    "101010101",  "1111111",    "111111101",  "101111101",  "11010111",   "10111011",
    "11011101",   "10101011",   "11010101",   "111011101",  "10101111",   "1101111",
    "1101101",    "101010111",  "110110101",  "101011101",  "101110101",  "101111011",
    "1010101101", "111110111",  "111101111",  "111111011",  "1010111111", "101101101",
    "1011011111", "1011",       "1011111",    "101111",     "101101",     "11",
    "111101",     "1011011",    "101011",     "1101",       "111101011",  "10111111",
    "11011",      "111011",     "1111",       "111",        "111111",     "110111111",
    "10101",      "10111",      "101",        "110111",     "1111011",    "1101011",
    "11011111",   "1011101",    "111010101",  "1010110111", "110111011",  "1010110101",
    "1011010111", "1110110101"};

constexpr int LookupSize = 1 << (Varicode::LongestWord + 1);

// A word's place in the lookup: its bits behind a leading marker 1, so lengths never collide.
constexpr int lookupIndex(quint16 bits, int length) {
    return (1 << length) | bits;
}

constexpr bool isWord(quint16 bits, int length) {
    if ((bits >> (length - 1)) == 0 || (bits & 1) == 0)
        return false;
    for (int shift = 0; shift + 1 < length; ++shift) {
        if (((bits >> shift) & 3) == 0)
            return false;
    }
    return true;
}

struct Tables {
    std::array<Varicode::Word, 256> words{};
    std::array<qint16, LookupSize> codes{};

    Tables() {
        codes.fill(-1);
        for (int code = 0; code < 128; ++code) {
            Varicode::Word word;
            for (const char bit : PublishedWords[code])
                word.bits = static_cast<quint16>((word.bits << 1) | (bit == '1' ? 1 : 0));
            word.length = static_cast<int>(PublishedWords[code].size());
            add(code, word);
        }
        int next = 128;
        for (int length = 1; length <= Varicode::LongestWord && next < 256; ++length) {
            for (int bits = 0; bits < (1 << length) && next < 256; ++bits) {
                const auto value = static_cast<quint16>(bits);
                if (isWord(value, length) && codes[lookupIndex(value, length)] < 0)
                    add(next++, Varicode::Word{value, length});
            }
        }
    }

    void add(int code, Varicode::Word word) {
        words[code] = word;
        codes[lookupIndex(word.bits, word.length)] = static_cast<qint16>(code);
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

} // namespace

Varicode::Word Varicode::encode(quint8 code) {
    return tables().words[code];
}

int Varicode::decode(quint16 bits, int length) {
    if (length < 1 || length > LongestWord || bits >= (1u << length))
        return -1;
    return tables().codes[lookupIndex(bits, length)];
}
