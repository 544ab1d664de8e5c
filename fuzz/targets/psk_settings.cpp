// Record 1 of "tonewick.ini", read into the PSK31 settings.
#include "psk31/terminal/PskSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PskSettings settings;
    settings.readFrom(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Whatever was read is written back as one whole record, and that record reads back to the
    // same record.
    const QByteArray record = settings.toRecord();
    if (record.size() != PskSettings::RecordLength) {
        __builtin_trap();
    }
    PskSettings again;
    again.readFrom(record);
    if (again.toRecord() != record) {
        __builtin_trap();
    }
    return 0;
}
