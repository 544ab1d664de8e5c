#include "CallsignWindows.h"

#include "CallmasterWindow.h"
#include "shell/windows/WindowRegistry.h"

void registerCallsignWindows() {
    WindowRegistry::instance().registerKind(QStringLiteral("callmaster"),
                                            [] { return new CallmasterWindow(); });
}
