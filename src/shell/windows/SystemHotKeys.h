#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

struct _XCBKeySymbols; // xcb_key_symbols_t

// Function keys that act whichever program has the focus: grabbed on the X11 root window
// through XCB, or registered with RegisterHotKey on Windows. Where neither exists (Wayland, the
// offscreen platform), and for a key another program already holds, the key acts while one of
// this program's windows is active instead. The keys are released when this object goes.
// UI thread only.
class SystemHotKeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    enum class Reach { Desktop, Application };

    explicit SystemHotKeys(QObject* parent = nullptr);
    ~SystemHotKeys() override;
    SystemHotKeys(const SystemHotKeys&) = delete;
    SystemHotKeys& operator=(const SystemHotKeys&) = delete;

    // A function key (F1 to F24), alone or with Shift. Gives how far the key reaches.
    Reach add(Qt::Key key, Qt::KeyboardModifiers modifiers, std::function<void()> action);

    // The keys another program holds, as the operator names them ("F6", "Shift+F1").
    QStringList heldElsewhere() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HotKey {
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> action;
        Reach reach = Reach::Application;
        bool heldElsewhere = false;
        QList<quint8> keycodes; // X11: the key's codes on this keyboard
        int id = 0;             // Windows: the registration's number
    };

    // Takes the key for the whole desktop; false when the platform cannot or another program
    // holds it (then heldElsewhere is set).
    bool grab(HotKey& hotKey);
    void release(const HotKey& hotKey);

    QList<HotKey> m_keys;
    _XCBKeySymbols* m_keySymbols = nullptr;
};
