#include "RecordBufferQueue.h"

#include <QtDebug>

RecordBufferQueue::~RecordBufferQueue() {
    if (!buffers.empty())
        qWarning("Queue being deleted before queue empty");
}

void RecordBufferQueue::put(RecordBuffer* buffer) {
    QMutexLocker locker(&mutex);
    buffers.push_back(buffer);
}

RecordBuffer* RecordBufferQueue::take() {
    QMutexLocker locker(&mutex);
    if (buffers.empty())
        return nullptr;
    RecordBuffer* buffer = buffers.front();
    buffers.pop_front();
    return buffer;
}

int RecordBufferQueue::count() const {
    QMutexLocker locker(&mutex);
    return static_cast<int>(buffers.size());
}
