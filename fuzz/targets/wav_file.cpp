// A WAV recording that voxlet --process reads: header checks, then all of its audio.
#include "../InputFile.h"
#include "recorder/WavFileReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = inputFile(QStringLiteral("input.wav"), data, size);
    if (path.isEmpty()) {
        return 0;
    }
    WavFileReader reader;
    if (!reader.open(path)) {
        return 0;
    }
    if (reader.format().blockAlign <= 0 || reader.dataBytes() < 0 ||
        reader.dataBytes() > static_cast<qint64>(size)) {
        __builtin_trap();
    }
    char buffer[4096];
    qint64 total = 0;
    for (;;) {
        const qint64 got = reader.read(buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        // Only whole frames are handed on.
        if (got > static_cast<qint64>(sizeof buffer) || got % reader.format().blockAlign != 0) {
            __builtin_trap();
        }
        total += got;
    }
    if (total > reader.dataBytes()) {
        __builtin_trap();
    }
    return 0;
}
