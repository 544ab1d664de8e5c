#include "SerialPortLines.h"

Result<> SerialPortLines::open(const QString& portName) {
    port.close();
    port.setPortName(portName);
    if (!port.open(QIODevice::ReadWrite))
        return Failure(QStringLiteral("The PTT port %1 cannot be opened: %2")
                           .arg(portName, port.errorString()));
    return {};
}

Result<> SerialPortLines::lineResult(bool done, const char* line) {
    if (done)
        return {};
    const QString reason = port.errorString();
    port.clearError();
    return Failure(QStringLiteral("The %1 line of %2 cannot be set: %3")
                       .arg(QLatin1String(line), port.portName(), reason));
}

Result<> SerialPortLines::setRequestToSend(bool on) {
    return lineResult(port.isOpen() && port.setRequestToSend(on), "RTS");
}

Result<> SerialPortLines::setDataTerminalReady(bool on) {
    return lineResult(port.isOpen() && port.setDataTerminalReady(on), "DTR");
}
