#pragma once

// Registers the traffic windows with the window registry: "trafficform" (traffic entry).
void registerTrafficWindows();
