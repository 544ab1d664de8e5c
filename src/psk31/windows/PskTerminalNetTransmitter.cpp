#include "PskTerminalNetTransmitter.h"

#include "PskTerminalWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

PskTerminalNetTransmitter::PskTerminalNetTransmitter(QObject* parent) : PskNetTransmitter(parent) {
    WindowRegistry& registry = WindowRegistry::instance();
    listenTo(qobject_cast<PskTerminalWindow*>(registry.find(WindowKinds::pskTerminal)));
    connect(&registry, &WindowRegistry::created, this,
            [this](const QString& kind, QWidget* window) {
                if (kind == WindowKinds::pskTerminal) {
                    listenTo(qobject_cast<PskTerminalWindow*>(window));
                }
            });
}

quint64 PskTerminalNetTransmitter::transmitText(const QString& text) {
    auto* terminal =
        qobject_cast<PskTerminalWindow*>(WindowRegistry::instance().get(WindowKinds::pskTerminal));
    if (terminal == nullptr) {
        // Nothing can go out; the sender's wait still ends.
        const quint64 ticket = PskTransmitCycle::unsentTicket();
        QMetaObject::invokeMethod(
            this, [this, ticket] { emit textSent(ticket, false); }, Qt::QueuedConnection);
        return ticket;
    }
    return terminal->transmitText(text);
}

void PskTerminalNetTransmitter::abortTransmission() {
    if (auto* terminal = qobject_cast<PskTerminalWindow*>(
            WindowRegistry::instance().find(WindowKinds::pskTerminal))) {
        terminal->abortTransmission();
    }
}

void PskTerminalNetTransmitter::listenTo(PskTerminalWindow* terminal) {
    if (terminal == nullptr) {
        return;
    }
    connect(terminal, &PskTerminalWindow::characterReceived, this,
            &PskNetTransmitter::characterReceived);
    connect(terminal, &PskTerminalWindow::textSent, this, &PskNetTransmitter::textSent);
}
