#pragma once

#include "shell/Result.h"

#include <QString>

// Where a radiogram typed for a packet station goes: a piece of text at a time, in order, each
// like one command to the packet program. Pieces end with CR alone where a line ends.
class PacketTransport {
public:
    virtual ~PacketTransport() = default;
    virtual Result<> send(const QString& piece) = 0;
};
