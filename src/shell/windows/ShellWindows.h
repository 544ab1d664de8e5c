#pragma once

// Registers the shell's windows: "intro", "Form1", "frmAbout", "newchanges", "helpviewer".
void registerShellWindows();
