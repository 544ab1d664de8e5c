#pragma once

// Registers the PSK31 terminal "Tonewick", its preferences "pskOptions" (which belong to the open
// terminal) and the net-control windows, whose frames go out through the terminal.
void registerPskWindows();
