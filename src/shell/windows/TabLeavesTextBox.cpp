#include "TabLeavesTextBox.h"

#include <QKeyEvent>
#include <QObject>
#include <QPlainTextEdit>

namespace {
class CtrlTabTypesTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier) {
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the box takes the key, not a shortcut of the window
            return true;
        }
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};
} // namespace

void tabLeavesTextBox(QPlainTextEdit* box) {
    box->setTabChangesFocus(true);
    box->installEventFilter(new CtrlTabTypesTab(box));
}
