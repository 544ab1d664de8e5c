#include "PskWindows.h"

#include "PskOptionsWindow.h"
#include "PskTerminalWindow.h"
#include "digital/PskModem.h"
#include "digital/SerialPortLines.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerPskWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerKind(WindowKinds::pskTerminal, [] {
        auto* terminal =
            new PskTerminalWindow(std::make_unique<PskModem>(std::make_unique<SerialPortLines>()));
        terminal->startSoundCard();
        return terminal;
    });
    registry.registerKind(WindowKinds::pskOptions, []() -> QWidget* {
        auto* terminal = qobject_cast<PskTerminalWindow*>(
            WindowRegistry::instance().find(WindowKinds::pskTerminal));
        return terminal != nullptr ? new PskOptionsWindow(*terminal, terminal) : nullptr;
    });
}
