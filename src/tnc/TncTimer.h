#pragma once

#include <functional>

// A one-shot wait the terminal's pacing runs on; tests fire it by hand instead of waiting.
class TncTimer {
public:
    virtual ~TncTimer() = default;
    // Calls elapsed once after the given time, replacing any wait still running.
    virtual void start(int milliseconds, std::function<void()> elapsed) = 0;
    virtual void stop() = 0;
};
