#include "NetSessionCommands.h"

#include "NetProblemMessage.h"
#include "TypeAhead.h"
#include "shell/windows/WindowRegistry.h"

#include <QMessageBox>
#include <QWidget>

NetSessionCommands::NetSessionCommands(QWidget& window) : QObject(&window), m_window(window) {
}

NetSessionCommands::~NetSessionCommands() = default;

void NetSessionCommands::setSession(std::unique_ptr<NetSession> session) {
    m_session = std::move(session);
}

bool NetSessionCommands::succeeded(const Result<>& step) {
    if (!step.ok()) {
        showNetProblem(&m_window, step.errorMessage());
        return false;
    }
    return true;
}

void NetSessionCommands::startNet() {
    // Without an open net there is nothing to start; the window says why it is not open.
    if (!m_session || !succeeded(m_session->start())) {
        return;
    }
    m_window.setWindowTitle(m_session->windowCaption());
    emit stateChanged();
    emit startedByOperator();
}

void NetSessionCommands::startAutomatically() {
    if (!m_session || !m_session->controls().startNet ||
        !succeeded(m_session->startAutomatically())) {
        return;
    }
    m_window.setWindowTitle(m_session->windowCaption());
    emit stateChanged();
}

void NetSessionCommands::endNet() {
    if (m_session && succeeded(m_session->end())) {
        emit stateChanged();
    }
}

void NetSessionCommands::lockNet() {
    if (m_session && succeeded(m_session->lock())) {
        emit lockChanged();
    }
}

void NetSessionCommands::unlockNet() {
    if (m_session && succeeded(m_session->unlock())) {
        emit lockChanged();
    }
}

bool NetSessionCommands::mayClose() {
    if (!m_session || m_session->state() != NetSession::State::Started ||
        WindowRegistry::instance().isDiscarding()) {
        return true;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("Quillrun"),
                         QStringLiteral("The net is still running. End it and close?"),
                         QMessageBox::Yes | QMessageBox::No, &m_window);
    question.setDefaultButton(QMessageBox::No);
    if (TypeAhead::exec(&question) != QMessageBox::Yes || !succeeded(m_session->end())) {
        return false;
    }
    emit stateChanged();
    return true;
}
