// Datagrams from the local network, as the remote check-in service reads them.
#include "remote/RemoteDatagram.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RemoteDatagram datagram = RemoteDatagram::parse(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (datagram.callsign.size() > RemoteDatagram::MaximumCallsignLength) {
        __builtin_trap();
    }
    return 0;
}
