#pragma once

// Registers the net windows with the window registry: "quillrun" (the net window), "Form5"
// (new net), "ncs" (net control of a new net), "changeoptions" (net options) and "prefs".
void registerNetWindows();
