#include "PskWindows.h"

#include "PskNetWindows.h"
#include "PskOptionsWindow.h"
#include "PskTerminalNetTransmitter.h"
#include "PskTerminalWindow.h"
#include "psk31/PskModem.h"
#include "psk31/terminal/PskNetControl.h"
#include "psk31/terminal/PskRecordNetSettings.h"
#include "psk31/terminal/SerialPortLines.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QCoreApplication>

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

    // Net control lives as long as the program, talking through whichever terminal is open.
    auto* transmitter = new PskTerminalNetTransmitter(QCoreApplication::instance());
    static PskRecordNetSettings settings(PskSettings::program());
    registerPskNetWindows(*new PskNetControl(*transmitter, settings, transmitter));
}
