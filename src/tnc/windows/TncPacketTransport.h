#pragma once

#include "traffic/PacketTransport.h"

// Radiograms for packet stations go out through the TNC terminal's port while it is open.
// UI thread only.
class TncPacketTransport : public PacketTransport {
public:
    Result<> send(const QString& piece) override;
};
