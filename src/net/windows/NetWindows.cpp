#include "NetWindows.h"

#include "CommentEnterWindow.h"
#include "CurrentTrafficWindow.h"
#include "NetControlDialog.h"
#include "NetOptionsWindow.h"
#include "NetProblemMessage.h"
#include "NetWindow.h"
#include "NewNetWindow.h"
#include "shell/windows/Preferences.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerNetWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    // A net whose log cannot be opened gives no window: the caller stays where it was.
    registry.registerKind(WindowKinds::net, []() -> QWidget* {
        auto* window = new NetWindow;
        if (!window->loadError().isEmpty()) {
            showNetProblem(nullptr, window->loadError());
            delete window;
            return nullptr;
        }
        return window;
    });
    registry.registerKind(WindowKinds::newNet, [] { return new NewNetWindow; });
    registry.registerKind(WindowKinds::netControl, [] { return new NetControlDialog; });
    registry.registerKind(WindowKinds::netOptions, [] { return new NetOptionsWindow; });
    registry.registerKind(WindowKinds::preferences, [] { return new Preferences; });
    registry.registerKind(WindowKinds::trafficHeld, [] { return new CurrentTrafficWindow; });
    registry.registerKind(WindowKinds::stationComment, [] { return new CommentEnterWindow; });
}
