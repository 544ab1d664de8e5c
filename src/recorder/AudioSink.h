#pragma once

#include <QtGlobal>

// Where audio bytes go next, in file order.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void write(const char* data, qint64 bytes) = 0;
};
