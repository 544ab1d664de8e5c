// Keys the X server addressed to a dialog that closed, or to a window a modal dialog blocks, before
// the program read them. Runs on a real X server (a virtual screen of its own) with no window
// manager.
#include "shell/windows/KeysForBlockedWindows.h"
#include "shell/windows/KeysForClosedWindows.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <array>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {
constexpr xcb_keysym_t kKeysymA = 0x61;
constexpr xcb_keysym_t kKeysymB = 0x62;

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The window the X server sends keys to now.
xcb_window_t inputFocus() {
    xcb_connection_t* x = connection();
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
    free(reply);
    return focus;
}

// A press and a release of the key, as the X server sends them to the window that has the
// keyboard; on return the server has queued both for the program.
void queueKeyFor(const QWidget& window, xcb_keysym_t keysym) {
    xcb_connection_t* x = connection();
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(x);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    const xcb_keycode_t code = codes != nullptr ? codes[0] : 0;
    free(codes);
    xcb_key_symbols_free(symbols);
    QVERIFY(code != 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.detail = code;
        key.time = XCB_CURRENT_TIME;
        key.root = root;
        key.event = static_cast<xcb_window_t>(window.winId());
        key.same_screen = 1;
        xcb_send_event(x, 0, key.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
    }
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

// What the program reads when the X server says the window has the keyboard, without moving it.
void announceKeyboardFor(const QWidget& window) {
    xcb_connection_t* x = connection();
    std::array<char, 32> wire{};
    auto* focusIn = reinterpret_cast<xcb_focus_in_event_t*>(wire.data());
    focusIn->response_type = XCB_FOCUS_IN;
    focusIn->detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focusIn->event = static_cast<xcb_window_t>(window.winId());
    focusIn->mode = XCB_NOTIFY_MODE_NORMAL;
    xcb_send_event(x, 0, focusIn->event, XCB_EVENT_MASK_NO_EVENT, wire.data());
    xcb_flush(x);
}

struct EditWindow {
    explicit EditWindow(QWidget* parent) : window(parent ? new QDialog(parent) : new QWidget) {
        auto* layout = new QVBoxLayout(window);
        edit = new QLineEdit(window);
        layout->addWidget(edit);
    }
    QWidget* window;
    QLineEdit* edit;
};

// Without a window manager the program gives itself the keyboard; keys go to the window Qt
// believes has it, so this waits for Qt to know.
bool showWithKeyboard(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitFor(
        [window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}
// A dialog with the keyboard over the window it was opened from.
struct DialogOverWindow {
    bool shownWithKeyboard() {
        return showWithKeyboard(main.window) && showWithKeyboard(dialog.window);
    }
    EditWindow main{nullptr};
    const std::unique_ptr<QWidget> owner{main.window};
    EditWindow dialog{main.window};
};
} // namespace

class KeysTypedAheadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs an X server");
        }
        KeysForClosedWindows::install();
        KeysForBlockedWindows::install();
    }

    void keysForAClosedDialogReachTheWindowBefore_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("dialog hidden") << false;
        QTest::newRow("dialog destroyed") << true;
    }
    void keysForAClosedDialogReachTheWindowBefore() {
        QFETCH(bool, destroyed);
        DialogOverWindow windows;
        QVERIFY(windows.shownWithKeyboard());
        EditWindow& main = windows.main;
        EditWindow& dialog = windows.dialog;

        queueKeyFor(*dialog.window, kKeysymA);
        if (destroyed) {
            delete dialog.window;
        } else {
            dialog.window->hide();
        }
        QTRY_COMPARE(main.edit->text(), QStringLiteral("a"));
        if (!destroyed) {
            QCOMPARE(dialog.edit->text(), QString());
        }
    }

    void theKeyboardPassesToTheWindowBeforeWhenADialogCloses_data() {
        keysForAClosedDialogReachTheWindowBefore_data();
    }
    void theKeyboardPassesToTheWindowBeforeWhenADialogCloses() {
        QFETCH(bool, destroyed);
        DialogOverWindow windows;
        QVERIFY(windows.shownWithKeyboard());

        if (destroyed) {
            delete windows.dialog.window;
        } else {
            windows.dialog.window->hide();
        }
        // Asked before the program reads another event. With no window manager to give it back,
        // the keyboard would otherwise have fallen to the screen itself, and so would every key
        // typed at that moment.
        QCOMPARE(inputFocus(), static_cast<xcb_window_t>(windows.main.window->winId()));
    }

    // Keys typed ahead can close a dialog that Qt already counts as active (the window manager's
    // take-focus message) before the window manager moved the X keyboard to it: no focus event
    // follows, and without one the window before would take keys but none of its shortcuts.
    void theWindowBeforeIsActiveAgainWhenADialogClosesBeforeTheKeyboardReachedIt_data() {
        keysForAClosedDialogReachTheWindowBefore_data();
    }
    void theWindowBeforeIsActiveAgainWhenADialogClosesBeforeTheKeyboardReachedIt() {
        QFETCH(bool, destroyed);
        EditWindow main(nullptr);
        const std::unique_ptr<QWidget> owner(main.window);
        QVERIFY(showWithKeyboard(main.window));
        EditWindow dialog(main.window);
        dialog.window->setAttribute(Qt::WA_ShowWithoutActivating);
        dialog.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.window));
        announceKeyboardFor(*dialog.window);
        QTRY_COMPARE(QGuiApplication::focusWindow(), dialog.window->windowHandle());
        QCOMPARE(inputFocus(), static_cast<xcb_window_t>(main.window->winId()));

        if (destroyed) {
            delete dialog.window;
        } else {
            dialog.window->hide();
        }
        QTRY_COMPARE(QGuiApplication::focusWindow(), main.window->windowHandle());
        QCOMPARE(QApplication::activeWindow(), main.window);
    }

    void keysForAWindowAModalDialogBlocksReachTheDialog() {
        EditWindow main(nullptr);
        const std::unique_ptr<QWidget> owner(main.window);
        QVERIFY(showWithKeyboard(main.window));
        EditWindow dialog(main.window);
        dialog.window->setWindowModality(Qt::ApplicationModal);
        dialog.window->show();

        // Typed before the dialog has the keyboard, as after F5 with a window manager that takes
        // a moment: the X server sends both to the window that still has it.
        queueKeyFor(*main.window, kKeysymA);
        queueKeyFor(*main.window, kKeysymB);
        QTest::qWait(50);
        QCOMPARE(main.edit->text(), QString());
        dialog.window->activateWindow();
        QTRY_COMPARE(dialog.edit->text(), QStringLiteral("ab"));
        QCOMPARE(main.edit->text(), QString());
    }

    void keysForAShownWindowStayThere() {
        DialogOverWindow windows;
        QVERIFY(windows.shownWithKeyboard());
        EditWindow& main = windows.main;
        EditWindow& dialog = windows.dialog;

        queueKeyFor(*dialog.window, kKeysymA);
        QTRY_COMPARE(dialog.edit->text(), QStringLiteral("a"));
        QCOMPARE(main.edit->text(), QString());
    }
};

QTEST_MAIN(KeysTypedAheadTest)
#include "keys_typed_ahead_x11.moc"
