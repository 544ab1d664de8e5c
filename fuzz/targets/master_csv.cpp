// A master call-sign CSV file the operator imports, as the import reads it.
#include "callsigns/MasterCsvReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    (void)MasterCsvReader::isText(bytes);
    MasterCsvReader reader(bytes);
    MasterRecord record;
    qsizetype before = reader.bytesRead();
    while (reader.readRecord(&record)) {
        const qsizetype after = reader.bytesRead();
        // Each record must consume input, or the import would never end.
        if (after <= before || after > bytes.size()) {
            __builtin_trap();
        }
        before = after;
        for (const QString* field :
             {&record.callsign, &record.fname, &record.location, &record.state, &record.comments}) {
            if (field->size() > MasterCsvReader::kMaxFieldLength) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
