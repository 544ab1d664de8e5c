// printer.dat in the data folder, read back into a page setup.
#include "../InputFile.h"
#include "reports/PageSetupBytes.h"
#include "reports/PrinterSettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = inputFile(QStringLiteral("printer.dat"), data, size);
    if (path.isEmpty()) {
        return 0;
    }
    const std::optional<QByteArray> settings = PrinterSettingsFile(path).read();
    if (!settings) {
        return 0;
    }
    if (settings->size() > PrinterSettingsFile::largestSettings) {
        __builtin_trap();
    }
    (void)PageSetupBytes::toLayout(*settings);
    return 0;
}
