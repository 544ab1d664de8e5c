#pragma once

// Registers the call-sign windows with the window registry ("callmaster") and plugs the
// call-sign index into the check-in entry row.
void registerCallsignWindows();
