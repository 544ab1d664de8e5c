#include "NetWindows.h"

#include "CommentEnterWindow.h"
#include "CurrentTrafficWindow.h"
#include "NetControlDialog.h"
#include "NetOptionsWindow.h"
#include "NetProblemMessage.h"
#include "NetWindow.h"
#include "NewNetWindow.h"
#include "shell/windows/Preferences.h"
#include "shell/windows/WindowRegistry.h"

void registerNetWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    // A net whose log cannot be opened gives no window: the caller stays where it was.
    registry.registerKind(QStringLiteral("quillrun"), []() -> QWidget* {
        auto* window = new NetWindow;
        if (!window->loadError().isEmpty()) {
            showNetProblem(nullptr, window->loadError());
            delete window;
            return nullptr;
        }
        return window;
    });
    registry.registerKind(QStringLiteral("Form5"), [] { return new NewNetWindow; });
    registry.registerKind(QStringLiteral("ncs"), [] { return new NetControlDialog; });
    registry.registerKind(QStringLiteral("changeoptions"), [] { return new NetOptionsWindow; });
    registry.registerKind(QStringLiteral("prefs"), [] { return new Preferences; });
    registry.registerKind(QStringLiteral("curtraffic"), [] { return new CurrentTrafficWindow; });
    registry.registerKind(QStringLiteral("commententer"), [] { return new CommentEnterWindow; });
}
