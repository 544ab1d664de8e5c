#pragma once

#include "shell/Result.h"

#include <QString>

// The TNC terminal's port settings in the per-user settings store, section "Properties".
// An empty text means the key is absent and the port keeps its own default.
struct TncTerminalSettings {
    // The application name the settings are kept under.
    static const QString applicationName;

    QString settings;    // "9600,n,8,1"
    QString commPort;    // port number, or name where the port has none
    QString handshaking; // "0".."3"
    bool echo = false;   // LocalEcho

    static TncTerminalSettings load();
    Result<> save() const;
};
