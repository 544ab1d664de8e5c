#pragma once

#include <QtGlobal>

// Turns a received bit stream back into character codes: a character ends at the first "00".
class VaricodeReader {
public:
    // The code of the character this bit completes, or -1.
    int push(bool bit);

private:
    quint16 bits = 0;
    int length = 0;
    bool pendingZero = false;
    bool overlong = false;
};
