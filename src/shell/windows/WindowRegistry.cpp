#include "WindowRegistry.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <utility>

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerKind(const QString& kind, Factory factory) {
    m_factories.insert(kind, std::move(factory));
}

bool WindowRegistry::isRegistered(const QString& kind) const {
    return m_factories.contains(kind);
}

QWidget* WindowRegistry::get(const QString& kind) {
    if (QWidget* existing = find(kind)) {
        return existing;
    }
    const auto factory = m_factories.constFind(kind);
    if (m_discarding || factory == m_factories.constEnd() || !*factory) {
        return nullptr;
    }
    QWidget* window = (*factory)();
    if (window == nullptr) {
        return nullptr;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (window->objectName().isEmpty()) {
        window->setObjectName(kind);
    }
    m_windows.insert(kind, Entry{window, window->isVisible() ? ++m_showCounter : 0});
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &WindowRegistry::forget);
    emit created(kind, window);
    return window;
}

QWidget* WindowRegistry::show(const QString& kind) {
    QWidget* window = get(kind);
    if (window == nullptr) {
        return nullptr;
    }
    if (window->isMinimized()) {
        window->showNormal();
    } else {
        window->show();
    }
    window->raise();
    window->activateWindow();
    return window;
}

int WindowRegistry::showModal(const QString& kind, QWidget* owner) {
    QWidget* window = get(kind);
    if (window == nullptr) {
        return -1;
    }
    if (owner != nullptr && window->parentWidget() != owner) {
        window->setParent(owner, window->windowFlags() | Qt::Dialog);
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        return dialog->exec();
    }
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return QDialog::Accepted;
}

QWidget* WindowRegistry::find(const QString& kind) const {
    const auto entry = m_windows.constFind(kind);
    return entry == m_windows.constEnd() ? nullptr : entry->window;
}

QList<QWidget*> WindowRegistry::openWindowsInOrder() const {
    QList<Entry> visible;
    for (const Entry& entry : m_windows) {
        if (entry.window->isVisible()) {
            visible.append(entry);
        }
    }
    std::sort(visible.begin(), visible.end(), [](const Entry& left, const Entry& right) {
        return left.shownSequence < right.shownSequence;
    });
    QList<QWidget*> windows;
    for (const Entry& entry : visible) {
        windows.append(entry.window);
    }
    return windows;
}

void WindowRegistry::discardAll() {
    // A window that shows another as it closes must not bring one back now.
    m_discarding = true;
    QList<Entry> entries = m_windows.values();
    std::sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        return left.shownSequence > right.shownSequence;
    });
    // A window may delete another as it closes; only touch the ones still alive.
    QList<QPointer<QWidget>> windows;
    for (const Entry& entry : entries) {
        windows.append(entry.window);
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window) {
            window->close();
        }
        delete window.data();
    }
    m_windows.clear();
    for (const QPointer<QWidget>& window : std::exchange(m_closing, {})) {
        delete window.data();
    }
    m_discarding = false;
}

void WindowRegistry::resetForTests() {
    discardAll();
    m_factories.clear();
    m_showCounter = 0;
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        for (Entry& entry : m_windows) {
            if (entry.window == watched) {
                entry.shownSequence = ++m_showCounter;
            }
        }
    } else if (event->type() == QEvent::Close) {
        // Let the window decide first: once it accepts, it is gone for the registry even though
        // its deletion waits for the event loop, so a show in the meantime makes a fresh one.
        watched->event(event);
        if (event->isAccepted()) {
            m_closing.append(qobject_cast<QWidget*>(watched));
            forget(watched);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WindowRegistry::forget(QObject* window) {
    for (auto entry = m_windows.begin(); entry != m_windows.end();) {
        entry = entry->window == window ? m_windows.erase(entry) : std::next(entry);
    }
}
