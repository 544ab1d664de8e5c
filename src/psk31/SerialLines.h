#pragma once

#include "shell/Result.h"

#include <QString>

// The two modem-control lines of a serial port that can key a transmitter.
class SerialLines {
public:
    virtual ~SerialLines() = default;
    virtual Result<> open(const QString& portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual Result<> setRequestToSend(bool on) = 0;
    virtual Result<> setDataTerminalReady(bool on) = 0;
};
