#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// Every kind of window (named as the program names it: "Form1", "quillrun", "callmaster", ...)
// exists at most once. The registry creates it on first use, shows the same instance again and
// forgets it when it is destroyed. It sets Qt::WA_DeleteOnClose on every window it creates, so
// closing a window discards it and the next show runs the window's load steps again.
// A kind nobody registered yet shows nothing: menu items for windows still to come stay inert.
// UI thread only.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    // A later registration of the same kind replaces the factory (the open window stays).
    void registerKind(const QString& kind, Factory factory);
    bool isRegistered(const QString& kind) const;
    QStringList registeredKinds() const { return m_factories.keys(); }

    // The window of this kind, created without being shown when needed; nullptr when the kind is
    // not registered or its factory gives nothing.
    QWidget* get(const QString& kind);
    // Creates when needed, shows (restoring a minimised window), raises and activates.
    QWidget* show(const QString& kind);
    // Shows the window modally, owned by owner. A QDialog runs its own event loop (exec()) and
    // this returns its result once it is closed; any other widget is shown application-modal and
    // this returns at once with QDialog::Accepted. -1 when the kind gives no window.
    int showModal(const QString& kind, QWidget* owner);
    // The existing window of this kind, or nullptr.
    QWidget* find(const QString& kind) const;

    // Visible windows of the registry, the one shown longest ago first.
    QList<QWidget*> openWindowsInOrder() const;

    // Closes and deletes every window, last shown first (program end, test clean-up).
    void discardAll();
    // True while discardAll runs: windows close without asking.
    bool isDiscarding() const { return m_discarding; }
    // Forgets every kind as well (tests start from an empty registry).
    void resetForTests();

signals:
    // A window of this kind was just made (before it is shown).
    void created(const QString& kind, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* window = nullptr;
        quint64 shownSequence = 0; // when the window was last shown; 0 never
    };
    WindowRegistry() = default;
    void forget(QObject* window);

    QHash<QString, Factory> m_factories;
    QHash<QString, Entry> m_windows;
    QList<QPointer<QWidget>> m_closing; // closed, waiting for their deferred deletion
    quint64 m_showCounter = 0;
    bool m_discarding = false;
};
