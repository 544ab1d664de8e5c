#pragma once

// Registers the traffic windows with the window registry: entry, the two view windows and the
// lists of unsent and sent traffic.
void registerTrafficWindows();
