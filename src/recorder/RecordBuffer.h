#pragma once

#include <QDateTime>
#include <array>

// One capture block. The capture thread fills data and stamps it; afterwards only the
// user-interface thread touches it.
class RecordBuffer {
public:
    static constexpr int DataSize = 8192;

    std::array<char, DataSize> data{};
    int bytesRecorded = 0;
    // Local time at which the device handed the block back, i.e. the end of its audio.
    QDateTime timeStamp;
};
