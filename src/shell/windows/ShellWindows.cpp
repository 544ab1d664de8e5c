#include "ShellWindows.h"

#include "AboutWindow.h"
#include "HelpWindow.h"
#include "Launcher.h"
#include "ReleaseNotesWindow.h"
#include "SplashWindow.h"
#include "WindowKinds.h"
#include "WindowRegistry.h"

void registerShellWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerKind(WindowKinds::splash, [] { return new SplashWindow; });
    registry.registerKind(WindowKinds::launcher, [] { return new Launcher; });
    registry.registerKind(WindowKinds::about, [] { return new AboutWindow; });
    registry.registerKind(WindowKinds::releaseNotes, [] { return new ReleaseNotesWindow; });
    registry.registerKind(WindowKinds::help, [] { return new HelpWindow; });
}
