#pragma once

// Registers the call-sign windows with the window registry ("callmaster").
void registerCallsignWindows();
