#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Cuts a connection whose statement runs past its time limit, so that a server which stops
// answering cannot hold the calling thread: the blocked call then fails as on a lost
// connection. The caller arms it around each blocking call; its own thread only waits and cuts.
class StatementDeadline {
public:
    StatementDeadline();
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline&) = delete;
    StatementDeadline& operator=(const StatementDeadline&) = delete;

    void setLimit(std::chrono::milliseconds limit);
    // Watches the socket from now until disarm().
    void arm(int socket);
    // Whether the call since arm() was cut.
    bool disarm();

private:
    void watch();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::milliseconds m_limit{5000};
    int m_socket = -1;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_cut = false;
    bool m_stopping = false;
    std::thread m_thread;
};
