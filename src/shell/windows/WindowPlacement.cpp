#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

void centerOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window->move(screen->availableGeometry().center() - window->rect().center());
    }
}

int pixelsOfTwips(int twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dotsPerInch = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    return qRound(twips * dotsPerInch / 1440.0);
}

} // namespace WindowPlacement
