#pragma once

#include "RecordBufferQueue.h"

#include <atomic>

// Allocates record buffers and keeps the spares between device turns, so a long recording
// recycles the same few buffers instead of allocating per block.
class RecordBufferPool {
public:
    RecordBufferPool() = default;
    RecordBufferPool(const RecordBufferPool&) = delete;
    RecordBufferPool& operator=(const RecordBufferPool&) = delete;
    ~RecordBufferPool();

    // A spare, or a newly allocated buffer when none is left.
    RecordBuffer* takeSpare();
    void putSpare(RecordBuffer* buffer);
    void prepareSpare();
    void release(RecordBuffer* buffer);
    void releaseSpares();

    int spareCount() const { return spares.count(); }
    int allocatedCount() const { return allocated; }

private:
    RecordBuffer* allocate();

    RecordBufferQueue spares;
    std::atomic<int> allocated = 0;
};
