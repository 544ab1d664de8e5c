#include "CloseAllAndEnd.h"

#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <ranges>

bool CloseAllAndEnd(bool force) {
    WindowRegistry& registry = WindowRegistry::instance();
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : registry.openWindowsInOrder()) {
        windows.append(window);
    }
    // A window that asks before it closes (a running net) is asked before any window closes,
    // so its No leaves every window as it was.
    for (const QPointer<QWidget>& window : std::as_const(windows)) {
        bool agrees = true;
        if (window && window->isVisible() &&
            window->metaObject()->indexOfMethod("agreesToClose()") >= 0 &&
            QMetaObject::invokeMethod(window, "agreesToClose", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, agrees)) &&
            !agrees) {
            return false;
        }
    }
    for (const QPointer<QWidget>& window : std::views::reverse(windows)) {
        // A window may have closed another as it went.
        if (!window || !window->isVisible()) {
            continue;
        }
        const qsizetype openBefore = registry.openWindowsInOrder().size();
        window->close();
        if (!force && registry.openWindowsInOrder().size() >= openBefore) {
            return false;
        }
    }
    QCoreApplication::quit();
    return true;
}
