#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <vector>

// Keys typed at full speed can be addressed to a window that an earlier key has just closed:
// the window system sent them to the dialog that had the keyboard, and the program reads them
// only after the dialog is hidden or gone, when they would be dropped. They go instead, in the
// order typed, to the window that had the keyboard before, as if the dialog had closed between
// two keys. And the moment a window with the keyboard is hidden, the keyboard passes to that window
// too, instead of falling for a moment to whatever lies under the pointer until the window manager
// gives it back. UI thread only; installed once for the program's life.
class KeysForClosedWindows : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static void install();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeysForClosedWindows();
    void remember(QWindow* window);
    void windowVisibilityChanged(bool visible);
    // A window of ours that has the keyboard is being hidden: the keyboard goes to its heir at once.
    void passKeyboardOn() const;
    // The shown window that most recently had the keyboard.
    QWindow* heir() const;

    std::vector<QPointer<QWindow>> m_keyboardHolders; // most recent last
};
