#pragma once

class QWidget;

namespace WindowPlacement {
// Centres a top-level window on the primary screen, where window managers leave it at a corner.
void centerOnScreen(QWidget* window);
// Pixels of the primary screen for a length in twips (1/1440 inch), as window layouts give them.
int pixelsOfTwips(int twips);
} // namespace WindowPlacement
