#include "TrafficWindows.h"

#include "TrafficEntryWindow.h"
#include "TrafficPanel.h"
#include "WeatherMessageWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerTrafficWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerKind(WindowKinds::trafficEntry, [] { return new TrafficEntryWindow; });
    registry.registerKind(WindowKinds::trafficPanel, [] { return new TrafficPanel; });
    registry.registerKind(WindowKinds::weatherMessage, [] { return new WeatherMessageWindow; });
}
