#include "TrafficWindows.h"

#include "SentTrafficViewWindow.h"
#include "TrafficEntryWindow.h"
#include "TrafficListWindow.h"
#include "TrafficPanel.h"
#include "TrafficViewWindow.h"
#include "WeatherMessageWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerTrafficWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerKind(WindowKinds::trafficEntry, [] { return new TrafficEntryWindow; });
    registry.registerKind(WindowKinds::trafficView, [] { return new TrafficViewWindow; });
    registry.registerKind(WindowKinds::sentTrafficView, [] { return new SentTrafficViewWindow; });
    registry.registerKind(WindowKinds::unsentTrafficList,
                          [] { return new TrafficListWindow(TrafficListing::Kind::Unsent); });
    registry.registerKind(WindowKinds::sentTrafficList,
                          [] { return new TrafficListWindow(TrafficListing::Kind::Sent); });
    registry.registerKind(WindowKinds::trafficPanel, [] { return new TrafficPanel; });
    registry.registerKind(WindowKinds::weatherMessage, [] { return new WeatherMessageWindow; });
}
