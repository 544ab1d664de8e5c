#pragma once

// Registers the script editor "textedit" with the window registry.
void registerScriptWindows();
