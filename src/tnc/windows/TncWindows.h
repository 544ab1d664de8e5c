#pragma once

// Registers the TNC terminal "frmTerminal" and its port dialog "frmProperties" (which belongs
// to the open terminal) with the window registry.
void registerTncWindows();
