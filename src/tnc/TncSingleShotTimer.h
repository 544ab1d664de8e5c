#pragma once

#include "TncTimer.h"

#include <QTimer>

// The wall-clock wait, on the event loop of the UI thread.
class TncSingleShotTimer final : public TncTimer {
public:
    TncSingleShotTimer();
    void start(int milliseconds, std::function<void()> elapsed) override;
    void stop() override;

private:
    QTimer m_timer;
    std::function<void()> m_elapsed;
};
