#include "VaricodeReader.h"

#include "Varicode.h"

int VaricodeReader::push(bool bit) {
    if (!bit) {
        if (!pendingZero) {
            pendingZero = true;
            return -1;
        }
        const int code = (overlong || length == 0) ? -1 : Varicode::decode(bits, length);
        bits = 0;
        length = 0;
        pendingZero = false;
        overlong = false;
        return code;
    }
    // A single zero inside a word belongs to it; before a word it is only the gap's end.
    const int added = (pendingZero && length > 0) ? 2 : 1;
    pendingZero = false;
    if (length + added > Varicode::LongestWord) {
        // Noise without a gap: nothing can be decoded until the next "00".
        overlong = true;
        return -1;
    }
    bits = static_cast<quint16>((bits << added) | 1);
    length += added;
    return -1;
}
