#pragma once

#include <vector>

// Finds the centre of the signal nearest a frequency in a power spectrum (decibels per bin), for
// click-to-tune: a PSK31 signal is two lines 31 Hz apart while idling and a hump while sending, so
// the centre is the power-weighted middle of what stands above the noise around the strongest bin.
class SignalFinder {
public:
    // How far from the click a signal is looked for, and how far above the noise it must stand.
    static constexpr double ReachHertz = 50.0;
    static constexpr float AboveNoiseDecibels = 10.0f;

    // The centre of the signal within reach of the frequency; the frequency itself when none is.
    static double centreNear(const std::vector<float>& decibels, double binHertz, double hertz);
};
