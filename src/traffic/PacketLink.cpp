#include "PacketLink.h"

namespace {
class NoPacketLink final : public PacketTransport {
public:
    Result<> send(const QString&) override {
        return Failure(QStringLiteral("no packet link open"));
    }
};

std::shared_ptr<PacketTransport>& installed() {
    static std::shared_ptr<PacketTransport> transport;
    return transport;
}
} // namespace

PacketTransport& PacketLink::current() {
    static NoPacketLink none;
    return installed() ? *installed() : none;
}

void PacketLink::install(std::shared_ptr<PacketTransport> transport) {
    installed() = std::move(transport);
}

void PacketLink::uninstall() {
    installed().reset();
}
