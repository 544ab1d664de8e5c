#include "SystemHotKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#elif defined(QUILLRUN_HAVE_XCB)
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#endif

namespace {
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isFunctionKey(Qt::Key key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F24;
}

#if defined(QUILLRUN_HAVE_XCB)
constexpr quint32 kXcbKeysymF1 = 0xFFBE; // F1 to F24 follow in order
constexpr quint16 kXcbChordMask =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
// Caps Lock and Num Lock must not keep a key from acting, so each is grabbed with them too.
constexpr quint16 kXcbIgnoredMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                        XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

xcb_connection_t* xcbConnection() {
    // Only a program with windows has a display connection.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = application != nullptr
                          ? application->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t xcbRoot(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

quint16 xcbModifiers(Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::ShiftModifier) ? quint16(XCB_MOD_MASK_SHIFT) : quint16(0);
}
#endif
} // namespace

SystemHotKeys::SystemHotKeys(QObject* parent) : QObject(parent) {
#if defined(QUILLRUN_HAVE_XCB) && !defined(Q_OS_WIN)
    if (xcb_connection_t* connection = xcbConnection()) {
        m_keySymbols = xcb_key_symbols_alloc(connection);
    }
#endif
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

SystemHotKeys::~SystemHotKeys() {
    for (const HotKey& hotKey : m_keys) {
        release(hotKey);
    }
#if defined(QUILLRUN_HAVE_XCB) && !defined(Q_OS_WIN)
    if (m_keySymbols != nullptr) {
        xcb_key_symbols_free(m_keySymbols);
    }
#endif
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

SystemHotKeys::Reach SystemHotKeys::add(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                        std::function<void()> action) {
    HotKey hotKey;
    hotKey.key = key;
    hotKey.modifiers = modifiers & kChordModifiers;
    hotKey.action = std::move(action);
    hotKey.id = int(m_keys.size()) + 1;
    if (isFunctionKey(key) && grab(hotKey)) {
        hotKey.reach = Reach::Desktop;
    }
    m_keys.append(std::move(hotKey));
    return m_keys.constLast().reach;
}

QStringList SystemHotKeys::heldElsewhere() const {
    QStringList names;
    for (const HotKey& hotKey : m_keys) {
        if (hotKey.heldElsewhere) {
            names << QKeySequence(hotKey.modifiers | hotKey.key).toString();
        }
    }
    return names;
}

bool SystemHotKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    for (const HotKey& hotKey : m_keys) {
        if (hotKey.reach != Reach::Application || keyEvent->key() != hotKey.key ||
            (keyEvent->modifiers() & kChordModifiers) != hotKey.modifiers) {
            continue;
        }
        // Claimed before any menu shortcut of the active window can take it.
        event->accept();
        if (event->type() == QEvent::KeyPress && !keyEvent->isAutoRepeat()) {
            hotKey.action();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

#if defined(Q_OS_WIN)

bool SystemHotKeys::grab(HotKey& hotKey) {
    const UINT modifiers =
        MOD_NOREPEAT | (hotKey.modifiers.testFlag(Qt::ShiftModifier) ? MOD_SHIFT : 0);
    const UINT virtualKey = VK_F1 + UINT(hotKey.key - Qt::Key_F1);
    if (RegisterHotKey(nullptr, hotKey.id, modifiers, virtualKey)) {
        return true;
    }
    hotKey.heldElsewhere = GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
    return false;
}

void SystemHotKeys::release(const HotKey& hotKey) {
    if (hotKey.reach == Reach::Desktop) {
        UnregisterHotKey(nullptr, hotKey.id);
    }
}

bool SystemHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG") {
        return false;
    }
    const auto* windowsMessage = static_cast<const MSG*>(message);
    if (windowsMessage->message != WM_HOTKEY) {
        return false;
    }
    for (const HotKey& hotKey : m_keys) {
        if (hotKey.reach == Reach::Desktop && WPARAM(hotKey.id) == windowsMessage->wParam) {
            hotKey.action();
            return true;
        }
    }
    return false;
}

#elif defined(QUILLRUN_HAVE_XCB)

bool SystemHotKeys::grab(HotKey& hotKey) {
    xcb_connection_t* connection = xcbConnection();
    if (connection == nullptr || m_keySymbols == nullptr) {
        return false;
    }
    xcb_keycode_t* keycodes =
        xcb_key_symbols_get_keycode(m_keySymbols, kXcbKeysymF1 + quint32(hotKey.key - Qt::Key_F1));
    for (xcb_keycode_t* code = keycodes; code != nullptr && *code != XCB_NO_SYMBOL; ++code) {
        hotKey.keycodes.append(*code);
    }
    std::free(keycodes);
    const xcb_window_t root = xcbRoot(connection);
    for (const quint8 keycode : hotKey.keycodes) {
        for (const quint16 ignored : kXcbIgnoredMasks) {
            const xcb_void_cookie_t cookie =
                xcb_grab_key_checked(connection, 0, root, xcbModifiers(hotKey.modifiers) | ignored,
                                     keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                hotKey.heldElsewhere = error->error_code == XCB_ACCESS;
                std::free(error);
            }
        }
    }
    if (hotKey.keycodes.isEmpty() || hotKey.heldElsewhere) {
        release(hotKey);
        return false;
    }
    return true;
}

void SystemHotKeys::release(const HotKey& hotKey) {
    xcb_connection_t* connection = xcbConnection();
    if (connection == nullptr) {
        return;
    }
    // Only this program's own grabs are released; another program's stay.
    for (const quint8 keycode : hotKey.keycodes) {
        for (const quint16 ignored : kXcbIgnoredMasks) {
            xcb_ungrab_key(connection, keycode, xcbRoot(connection),
                           xcbModifiers(hotKey.modifiers) | ignored);
        }
    }
    xcb_flush(connection);
}

bool SystemHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    // Press and release share one layout.
    const auto* keyEvent = static_cast<const xcb_key_press_event_t*>(message);
    for (const HotKey& hotKey : m_keys) {
        if (hotKey.reach == Reach::Desktop && hotKey.keycodes.contains(keyEvent->detail) &&
            (keyEvent->state & kXcbChordMask) == xcbModifiers(hotKey.modifiers)) {
            if (type == XCB_KEY_PRESS) {
                hotKey.action();
            }
            return true;
        }
    }
    return false;
}

#else

bool SystemHotKeys::grab(HotKey&) {
    return false;
}

void SystemHotKeys::release(const HotKey&) {
}

bool SystemHotKeys::nativeEventFilter(const QByteArray&, void*, qintptr*) {
    return false;
}

#endif
