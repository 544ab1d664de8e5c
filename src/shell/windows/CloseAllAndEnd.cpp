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
