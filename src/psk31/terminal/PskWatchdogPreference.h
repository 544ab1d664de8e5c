#pragma once

// The longest the transmitter may stay keyed before the PTT watchdog stops it, in seconds: the
// per-user setting "ptt/watchdogSeconds" (the settings record has no field for it), 600 unless
// the operator chose another value between 1 and 3600.
class PskWatchdogPreference {
public:
    static constexpr int DefaultSeconds = 600;
    static constexpr int LongestSeconds = 3600;

    static int seconds();
    static void setSeconds(int seconds);
};
