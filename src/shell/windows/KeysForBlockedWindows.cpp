#include "KeysForBlockedWindows.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstring>

#if defined(QUILLRUN_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace {
constexpr int kGiveUpMs = 1000;
constexpr uint8_t kSentEventFlag = 0x80;

// Qt hands a key to its focus window, and drops it there while a modal window blocks that one.
bool keyboardBlocked() {
    const QWindow* modal = QGuiApplication::modalWindow();
    const QWindow* focus = QGuiApplication::focusWindow();
    if (modal == nullptr || focus == nullptr) {
        return false;
    }
    for (const QWindow* window = focus; window != nullptr; window = window->transientParent()) {
        if (window == modal) {
            return false;
        }
    }
    return true;
}
} // namespace

void KeysForBlockedWindows::install() {
    static KeysForBlockedWindows* installed = nullptr;
    if (installed == nullptr) {
        installed = new KeysForBlockedWindows;
        installed->setParent(QCoreApplication::instance());
    }
}

KeysForBlockedWindows::KeysForBlockedWindows() {
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(kGiveUpMs);
    connect(&m_giveUp, &QTimer::timeout, this, &KeysForBlockedWindows::sendHeldKeys);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (!keyboardBlocked()) {
            sendHeldKeys();
        }
    });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool KeysForBlockedWindows::nativeEventFilter(const QByteArray& eventType, void* message,
                                              qintptr* /*result*/) {
#if defined(QUILLRUN_HAVE_XCB)
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    const auto type = static_cast<uint8_t>(generic->response_type & ~kSentEventFlag);
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->event == key->root) {
        return false; // a system-wide hot key
    }
    if ((generic->response_type & kSentEventFlag) != 0 && m_inFlight > 0) {
        --m_inFlight;
        return false;
    }
    if (!keyboardBlocked() && m_held.empty() && m_inFlight == 0) {
        return false;
    }
    std::array<char, 32> copy{};
    std::memcpy(copy.data(), message, sizeof(xcb_key_press_event_t));
    m_held.push_back(copy);
    if (!keyboardBlocked()) {
        sendHeldKeys();
    } else if (!m_giveUp.isActive()) {
        m_giveUp.start();
    }
    return true;
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    return false;
#endif
}

void KeysForBlockedWindows::sendHeldKeys() {
    m_giveUp.stop();
#if defined(QUILLRUN_HAVE_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* target = QGuiApplication::focusWindow() != nullptr
                                ? QGuiApplication::focusWindow()
                                : QGuiApplication::modalWindow();
    if (x11 == nullptr || target == nullptr) {
        m_held.clear();
        return;
    }
    // Back through the X server, so they come after every key it has already queued for us.
    for (std::array<char, 32>& held : m_held) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(held.data());
        key->event = static_cast<xcb_window_t>(target->winId());
        key->child = XCB_WINDOW_NONE;
        xcb_send_event(x11->connection(), 0, key->event, XCB_EVENT_MASK_NO_EVENT, held.data());
        ++m_inFlight;
    }
    xcb_flush(x11->connection());
#endif
    m_held.clear();
}
