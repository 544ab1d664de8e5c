#pragma once

class QWidget;

namespace WindowPlacement {
// Centres a top-level window on the primary screen, where window managers leave it at a corner.
void centerOnScreen(QWidget* window);
} // namespace WindowPlacement
