#pragma once

#include "tnc/TncTimer.h"

// A wait that ends only when the test fires it.
class ManualTncTimer final : public TncTimer {
public:
    void start(int milliseconds, std::function<void()> elapsed) override {
        m_milliseconds = milliseconds;
        m_elapsed = std::move(elapsed);
    }
    void stop() override { m_elapsed = nullptr; }

    bool isWaiting() const { return static_cast<bool>(m_elapsed); }
    int milliseconds() const { return m_milliseconds; }
    void fire() {
        const std::function<void()> elapsed = std::move(m_elapsed);
        m_elapsed = nullptr;
        if (elapsed) {
            elapsed();
        }
    }

private:
    int m_milliseconds = 0;
    std::function<void()> m_elapsed;
};
