#pragma once

#include "ReceivedDatagram.h"

#include <QMutex>
#include <deque>
#include <optional>

// Datagrams read off the socket and waiting for the UI thread: the reader's thread puts them
// in, the UI thread takes them out. Bounded, so a flood costs a fixed amount of memory and
// what does not fit is counted, not kept.
class DatagramQueue {
public:
    enum class Put { Kept, KeptIntoEmpty, Full };

    explicit DatagramQueue(qsizetype capacity) : m_capacity(capacity) {}

    // KeptIntoEmpty tells the reader that the UI thread may be idle and needs waking.
    Put put(ReceivedDatagram datagram);
    std::optional<ReceivedDatagram> take();
    bool isEmpty() const;

private:
    const qsizetype m_capacity;
    mutable QMutex m_mutex;
    std::deque<ReceivedDatagram> m_datagrams;
};
