// Characters received over the air, read for net-control messages.
#include "psk31/terminal/PskNetReceiver.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PskNetReceiver receiver;
    for (std::size_t index = 0; index < size; ++index) {
        const std::optional<PskNetReceiver::Message> message =
            receiver.receive(QChar(static_cast<char16_t>(data[index])));
        if (!message) {
            continue;
        }
        // What goes on to the check-in list is never empty, never too long for its fields and
        // never carries a control character.
        const int longest = message->command == PskNetReceiver::Command::Traffic
                                ? 2 * PskNetReceiver::CallSignFieldLength + 1
                                : PskNetReceiver::CallSignFieldLength;
        if (message->payload.isEmpty() || message->payload.size() > longest) {
            __builtin_trap();
        }
        for (const QChar character : message->payload) {
            if (character.unicode() < 0x20 || character.unicode() == 0x7f) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
