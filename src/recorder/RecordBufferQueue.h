#pragma once

#include <QMutex>
#include <deque>

class RecordBuffer;

// First-in, first-out queue of buffers, shared between the capture thread and the
// user-interface thread; every operation takes the lock.
class RecordBufferQueue {
public:
    RecordBufferQueue() = default;
    RecordBufferQueue(const RecordBufferQueue&) = delete;
    RecordBufferQueue& operator=(const RecordBufferQueue&) = delete;
    ~RecordBufferQueue();

    void put(RecordBuffer* buffer);
    // nullptr when the queue is empty.
    RecordBuffer* take();
    int count() const;

private:
    mutable QMutex mutex;
    std::deque<RecordBuffer*> buffers;
};
