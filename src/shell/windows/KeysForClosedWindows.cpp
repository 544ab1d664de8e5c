#include "KeysForClosedWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#if defined(QUILLRUN_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace {
constexpr std::size_t kRememberedHolders = 16;

bool isKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

#if defined(QUILLRUN_HAVE_XCB)
xcb_window_t xInputFocus(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return focus;
}

bool isShownWindow(xcb_window_t id) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [id](const QWindow* window) {
        return window->handle() != nullptr && window->winId() == id && window->isVisible();
    });
}
#endif
} // namespace

void KeysForClosedWindows::install() {
    static KeysForClosedWindows* installed = nullptr;
    if (installed == nullptr) {
        installed = new KeysForClosedWindows;
        installed->setParent(QCoreApplication::instance());
    }
}

KeysForClosedWindows::KeysForClosedWindows() {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeysForClosedWindows::remember);
    remember(QGuiApplication::focusWindow());
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

void KeysForClosedWindows::remember(QWindow* window) {
    if (window == nullptr) {
        return;
    }
    std::erase_if(m_keyboardHolders,
                  [window](const QPointer<QWindow>& held) { return held.isNull() || held == window; });
    m_keyboardHolders.emplace_back(window);
    connect(window, &QWindow::visibleChanged, this, &KeysForClosedWindows::windowVisibilityChanged,
            Qt::UniqueConnection);
    if (m_keyboardHolders.size() > kRememberedHolders) {
        m_keyboardHolders.erase(m_keyboardHolders.begin());
    }
}

QWindow* KeysForClosedWindows::heir() const {
    for (auto held = m_keyboardHolders.rbegin(); held != m_keyboardHolders.rend(); ++held) {
        if (!held->isNull() && (*held)->isVisible()) {
            return held->data();
        }
    }
    return nullptr;
}

bool KeysForClosedWindows::nativeEventFilter(const QByteArray& eventType, void* message,
                                             qintptr* /*result*/) {
#if defined(QUILLRUN_HAVE_XCB)
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    const auto type = static_cast<uint8_t>(generic->response_type & ~0x80);
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    // Key press and release share one layout. Keys on the root window are system-wide hot keys.
    auto* key = static_cast<xcb_key_press_event_t*>(message);
    if (key->event == key->root || isShownWindow(key->event)) {
        return false;
    }
    if (QWindow* window = heir()) {
        key->event = static_cast<xcb_window_t>(window->winId());
        key->child = XCB_WINDOW_NONE;
    }
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}

void KeysForClosedWindows::windowVisibilityChanged(bool visible) {
    // Told before the window is taken off the screen.
    auto* window = qobject_cast<QWindow*>(sender());
    if (!visible && window != nullptr && QGuiApplication::focusWindow() == window) {
        passKeyboardOn();
    }
}

void KeysForClosedWindows::passKeyboardOn() const {
#if defined(QUILLRUN_HAVE_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* next = heir();
    if (x11 == nullptr || next == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto heirId = static_cast<xcb_window_t>(next->winId());
    // A dialog closed by keys typed ahead can be Qt's focus window before the window manager has
    // moved the X keyboard to it. Then the keyboard never left the heir, no focus event will say it
    // is back, and Qt would be left with no active window: keys still reach the heir's fields, but
    // none of its shortcuts or menus act. Qt is told with a focus event of our own.
    const bool keyboardNeverLeft = xInputFocus(connection) == heirId;
    // The window manager gives the keyboard back only after a moment, and keys typed meanwhile go
    // to whatever lies under the pointer. A program with the keyboard may pass it on among its own
    // windows, so there is no moment without.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, heirId, XCB_CURRENT_TIME);
    if (keyboardNeverLeft) {
        xcb_focus_in_event_t focusIn{};
        focusIn.response_type = XCB_FOCUS_IN;
        focusIn.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        focusIn.event = heirId;
        focusIn.mode = XCB_NOTIFY_MODE_NORMAL;
        // The server sends 32 bytes whatever the event's own size.
        std::array<char, 32> wire{};
        std::memcpy(wire.data(), &focusIn, sizeof(focusIn));
        xcb_send_event(connection, 0, heirId, XCB_EVENT_MASK_NO_EVENT, wire.data());
    }
    xcb_flush(connection);
#endif
}

bool KeysForClosedWindows::eventFilter(QObject* watched, QEvent* event) {
    if (!isKeyEvent(event->type()) || !watched->isWidgetType()) {
        return false;
    }
    const QWidget* closed = static_cast<QWidget*>(watched)->window();
    if (closed->isVisible()) {
        return false;
    }
    const QWindow* window = heir();
    QWidget* heirWidget = window != nullptr ? QWidget::find(window->winId()) : nullptr;
    if (heirWidget == nullptr || heirWidget == closed) {
        return false;
    }
    QWidget* receiver = heirWidget->focusWidget() ? heirWidget->focusWidget() : heirWidget;
    if (event->type() == QEvent::ShortcutOverride) {
        // The key itself follows; accepted here, no shortcut of the closed window acts on it.
        event->accept();
        return true;
    }
    QCoreApplication::sendEvent(receiver, event);
    return true;
}
