#include "PskNetWindows.h"

#include "PskNetCheckInsWindow.h"
#include "PskNetCommandsWindow.h"
#include "PskNetMemberWindow.h"
#include "psk31/terminal/PskNetControl.h"
#include "net/windows/NetWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerPskNetWindows(PskNetControl& control) {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerKind(WindowKinds::pskNetCommands,
                          [&control] { return new PskNetCommandsWindow(control); });
    registry.registerKind(WindowKinds::pskNetCheckIns,
                          [&control] { return new PskNetCheckInsWindow(control); });
    registry.registerKind(WindowKinds::pskNetMember,
                          [&control] { return new PskNetMemberWindow(control); });
    // Through the net window's own entry, which refuses a net that is not running and shows
    // why; without a net window the check-in stays on the PSK31 list only.
    QObject::connect(
        &control, &PskNetControl::checkInReceived, &control, [](const QString& callsign) {
            auto* net = qobject_cast<NetWindow*>(WindowRegistry::instance().find(WindowKinds::net));
            if (net != nullptr) {
                static_cast<void>(net->checkInFromElsewhere(callsign));
            }
        });
}
