// Bits demodulated from the air by the PSK31 receiver, turned back into characters.
#include "psk31/VaricodeReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VaricodeReader reader;
    for (std::size_t index = 0; index < size; ++index) {
        for (int bit = 7; bit >= 0; --bit) {
            const int code = reader.push(((data[index] >> bit) & 1) != 0);
            if (code < -1 || code > 255) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
