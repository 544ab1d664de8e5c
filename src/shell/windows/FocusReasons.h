#pragma once

#include <Qt>

// Focus that comes back because the window was activated again or a menu or popup closed, not
// because the operator moved it.
inline bool isWindowSwitch(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}
