#pragma once

class PskNetControl;

// Registers the PSK31 net control windows "netcommands", "Netcheckin" and "net_member" over the
// control, and enters every check-in it receives into the open net window's log. Once per
// control; the control outlives the windows.
void registerPskNetWindows(PskNetControl& control);
