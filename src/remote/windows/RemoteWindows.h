#pragma once

// Makes the remote check-in window known to the window registry.
void registerRemoteWindows();
