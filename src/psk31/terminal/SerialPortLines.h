#pragma once

#include "psk31/SerialLines.h"

#include <QSerialPort>

// Serial lines of a real port through Qt SerialPort. Used on the thread that created it.
class SerialPortLines : public SerialLines {
public:
    Result<> open(const QString& portName) override;
    void close() override { port.close(); }
    bool isOpen() const override { return port.isOpen(); }
    Result<> setRequestToSend(bool on) override;
    Result<> setDataTerminalReady(bool on) override;

private:
    Result<> lineResult(bool done, const char* line);

    QSerialPort port;
};
