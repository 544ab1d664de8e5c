#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <array>
#include <deque>

// Once a modal dialog is up, the window it blocks keeps the keyboard until the window manager moves
// it, and Qt drops every key for a blocked window. Keys the window system sends in that moment are
// held instead and, once the dialog has the keyboard, sent to it in the order typed; keys typed
// meanwhile wait behind them. Keys Qt had read before the dialog came up are not seen here. X11
// only; UI thread only; installed once for the program's life.
class KeysForBlockedWindows : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static void install();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    KeysForBlockedWindows();
    void sendHeldKeys();

    // Whole X key events (press and release share one layout), in the order typed.
    std::deque<std::array<char, 32>> m_held;
    // Held keys sent back through the X server and not yet read again.
    int m_inFlight = 0;
    // A dialog that never gets the keyboard does not keep the keys for ever.
    QTimer m_giveUp;
};
