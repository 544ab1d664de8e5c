#include "CallsignWindows.h"

#include "CallmasterWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerCallsignWindows() {
    WindowRegistry::instance().registerKind(WindowKinds::masterCallsigns,
                                            [] { return new CallmasterWindow(); });
}
