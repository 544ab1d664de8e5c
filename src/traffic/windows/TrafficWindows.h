#pragma once

// Registers the traffic windows with the window registry: entry, the two view windows, the lists
// of unsent and sent traffic, the traffic panel and the weather message.
void registerTrafficWindows();
