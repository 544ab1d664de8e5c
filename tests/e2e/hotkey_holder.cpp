// Holds one function key on the X display, as another program that took it first would, until
// it is ended. Prints "held" once the key is taken.
// Usage: hotkey_holder <function key number, 1 to 24>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

int main(int argc, char* argv[]) {
    const int number = argc == 2 ? std::atoi(argv[1]) : 0;
    if (number < 1 || number > 24) {
        std::fputs("usage: hotkey_holder <function key number, 1 to 24>\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    constexpr xcb_keysym_t keysymF1 = 0xFFBE;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysymF1 + number - 1);
    bool held = codes != nullptr && *codes != XCB_NO_SYMBOL;
    for (xcb_keycode_t* code = codes; code != nullptr && *code != XCB_NO_SYMBOL; ++code) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            connection, 1, root, 0, *code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            held = false;
            std::free(error);
        }
    }
    std::free(codes);
    xcb_key_symbols_free(symbols);
    if (!held) {
        std::fputs("the key could not be taken\n", stderr);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
