#include "TypingGuard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

void TypingGuard::install(QWidget* window) {
    auto* guard = new TypingGuard(window);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(child) != nullptr ||
            qobject_cast<QLineEdit*>(child) != nullptr ||
            qobject_cast<QPlainTextEdit*>(child) != nullptr ||
            qobject_cast<QAbstractItemView*>(child) != nullptr) {
            child->installEventFilter(guard);
        }
    }
}

bool TypingGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (qobject_cast<QAbstractButton*>(watched) != nullptr) {
        return key->key() == Qt::Key_Space;
    }
    // AltGr, which some keyboards report as Ctrl+Alt, still types its character.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return event->type() == QEvent::KeyPress && modifiers.testFlag(Qt::AltModifier) &&
           !modifiers.testFlag(Qt::ControlModifier) && !key->text().isEmpty();
}
