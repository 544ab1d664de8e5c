#include "RemoteWindows.h"

#include "RemoteCheckInWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerRemoteWindows() {
    WindowRegistry::instance().registerKind(WindowKinds::remoteCheckIns,
                                            [] { return new RemoteCheckInWindow; });
}
