#include "TncSingleShotTimer.h"

TncSingleShotTimer::TncSingleShotTimer() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The callback may start the next wait, which replaces m_elapsed.
        const std::function<void()> elapsed = std::move(m_elapsed);
        m_elapsed = nullptr;
        if (elapsed) {
            elapsed();
        }
    });
}

void TncSingleShotTimer::start(int milliseconds, std::function<void()> elapsed) {
    m_elapsed = std::move(elapsed);
    m_timer.start(milliseconds);
}

void TncSingleShotTimer::stop() {
    m_timer.stop();
    m_elapsed = nullptr;
}
