#include "RecordBufferPool.h"

#include "RecordBuffer.h"

RecordBufferPool::~RecordBufferPool() {
    releaseSpares();
}

RecordBuffer* RecordBufferPool::takeSpare() {
    RecordBuffer* buffer = spares.take();
    return buffer ? buffer : allocate();
}

void RecordBufferPool::putSpare(RecordBuffer* buffer) {
    spares.put(buffer);
}

void RecordBufferPool::prepareSpare() {
    spares.put(allocate());
}

void RecordBufferPool::release(RecordBuffer* buffer) {
    delete buffer;
    --allocated;
}

void RecordBufferPool::releaseSpares() {
    while (RecordBuffer* buffer = spares.take())
        release(buffer);
}

RecordBuffer* RecordBufferPool::allocate() {
    ++allocated;
    return new RecordBuffer;
}
