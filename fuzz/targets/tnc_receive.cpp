// Bytes from a TNC on the serial port reaching the terminal pane. The input is cut into reads at
// each 0x00 0xFF pair, so that backspaces, trims and line ends meet across reads.
#include "tnc/TncReceiveRules.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString pane;
    qsizetype start = 0;
    while (start <= input.size()) {
        qsizetype end = input.indexOf(QByteArrayView("\x00\xff", 2), start);
        if (end < 0) {
            end = input.size();
        }
        const TncPaneEdit edit = TncReceiveRules::edit(pane.size(), input.mid(start, end - start));
        if (edit.droppedFromStart < 0 || edit.erasedFromEnd < 0 ||
            edit.droppedFromStart + edit.erasedFromEnd > pane.size()) {
            __builtin_trap();
        }
        edit.applyTo(pane);
        (void)edit.logBytes();
        start = end + 2;
    }
    return 0;
}
