#include "TncPacketTransport.h"

#include "TncTerminalWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

Result<> TncPacketTransport::send(const QString& piece) {
    auto* terminal =
        qobject_cast<TncTerminalWindow*>(WindowRegistry::instance().find(WindowKinds::tncTerminal));
    if (terminal == nullptr || !terminal->isPortOpen()) {
        return Failure(QStringLiteral("no packet link open"));
    }
    return terminal->sendText(piece);
}
