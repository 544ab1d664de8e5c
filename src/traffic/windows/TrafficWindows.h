#pragma once

// Registers the traffic windows with the window registry: "trafficform" (traffic entry),
// "trafficlist" (the traffic panel) and "nws" (the weather message).
void registerTrafficWindows();
