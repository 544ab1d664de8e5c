#include "TrafficWindows.h"

#include "TrafficEntryWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerTrafficWindows() {
    WindowRegistry::instance().registerKind(WindowKinds::trafficEntry,
                                            [] { return new TrafficEntryWindow; });
}
