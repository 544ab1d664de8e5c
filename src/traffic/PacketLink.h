#pragma once

#include "PacketTransport.h"

#include <memory>

// The packet link the traffic windows send through. Until a packet port is opened and installs
// its transport, every send fails with "no packet link open". UI thread only.
class PacketLink {
public:
    static PacketTransport& current();
    static void install(std::shared_ptr<PacketTransport> transport);
    static void uninstall();
};
