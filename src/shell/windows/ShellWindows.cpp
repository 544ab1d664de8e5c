#include "ShellWindows.h"

#include "AboutWindow.h"
#include "HelpWindow.h"
#include "Launcher.h"
#include "ReleaseNotesWindow.h"
#include "SplashWindow.h"
#include "WindowRegistry.h"

void registerShellWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    registry.registerKind(QStringLiteral("intro"), [] { return new SplashWindow; });
    registry.registerKind(QStringLiteral("Form1"), [] { return new Launcher; });
    registry.registerKind(QStringLiteral("frmAbout"), [] { return new AboutWindow; });
    registry.registerKind(QStringLiteral("newchanges"), [] { return new ReleaseNotesWindow; });
    registry.registerKind(QStringLiteral("helpviewer"), [] { return new HelpWindow; });
}
