#pragma once

// Registers the PSK31 terminal "Tonewick" and its preferences "pskOptions" (which belong to the
// open terminal) with the window registry.
void registerPskWindows();
