#pragma once

// What the operator sets for the squelch; the defaults are those of a fresh settings file.
struct SquelchSettings {
    static constexpr int MinimumDelayMs = 30;

    int squelchPercent = 5;
    int delayMs = 1000;
    bool pip = false;
    bool antiClip = true;
    // Shorter transmissions (a kerchunk) are taken out of the file again; 0 keeps every one.
    int minimumTransmissionMs = 0;
};
