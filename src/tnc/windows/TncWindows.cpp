#include "TncWindows.h"

#include "TncPacketTransport.h"
#include "TncPropertiesDialog.h"
#include "TncTerminalWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"
#include "traffic/PacketLink.h"

#include <memory>

void registerTncWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerKind(WindowKinds::tncTerminal, [] { return new TncTerminalWindow; });
    registry.registerKind(WindowKinds::tncProperties, []() -> QWidget* {
        auto* terminal = qobject_cast<TncTerminalWindow*>(
            WindowRegistry::instance().find(WindowKinds::tncTerminal));
        return terminal != nullptr ? new TncPropertiesDialog(*terminal, terminal) : nullptr;
    });
    PacketLink::install(std::make_shared<TncPacketTransport>());
}
