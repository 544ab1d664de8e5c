#include "ContextHelp.h"

#include "HelpWindow.h"

#include <QApplication>
#include <QKeyEvent>

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            const QWidget* active = QApplication::activeWindow();
            HelpWindow::showPage(active != nullptr ? active->objectName() : QString());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
