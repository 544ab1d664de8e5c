#include "StatementDeadline.h"

#include <sys/socket.h>

StatementDeadline::StatementDeadline() : m_thread([this] { watch(); }) {
}

StatementDeadline::~StatementDeadline() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void StatementDeadline::setLimit(std::chrono::milliseconds limit) {
    const std::lock_guard lock(m_mutex);
    m_limit = limit;
}

void StatementDeadline::arm(int socket) {
    {
        const std::lock_guard lock(m_mutex);
        m_socket = socket;
        m_cut = false;
        m_deadline = std::chrono::steady_clock::now() + m_limit;
    }
    m_changed.notify_all();
}

bool StatementDeadline::disarm() {
    const std::lock_guard lock(m_mutex);
    m_socket = -1;
    return m_cut;
}

void StatementDeadline::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_socket < 0) {
            m_changed.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < m_deadline) {
            m_changed.wait_until(lock, m_deadline);
            continue;
        }
        // The socket stays open (its owner closes it); only its traffic ends, which wakes the
        // blocked call with an error.
        ::shutdown(m_socket, SHUT_RDWR);
        m_cut = true;
        m_socket = -1;
    }
}
