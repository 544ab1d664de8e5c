#pragma once

// Mean sample of each channel of one block, signed 16-bit scale; right is 0 for mono.
struct ChannelMeans {
    int left = 0;
    int right = 0;

    friend bool operator==(const ChannelMeans&, const ChannelMeans&) = default;
};
