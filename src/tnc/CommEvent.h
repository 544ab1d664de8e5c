#pragma once

#include <QString>

// The codes a serial port reports through CommPort::commEvent, and what the terminal tells the
// operator about each. Codes 1 to 7 are events, every other code an error.
//
// Qt's serial port reports no parity, framing or overrun errors, no break, no timeouts of the
// modem lines and no full transmit buffer, on any platform, so those messages have no code here:
// a port failure Qt does report is the one error, and a device that went away is told apart
// (CommPort::deviceVanished).
namespace CommEvent {
constexpr int receive = 2;
constexpr int ctsChange = 3;
constexpr int dsrChange = 4;
constexpr int cdChange = 5;
constexpr int ring = 6;
// A failure of the port with no code of its own (a read or write failed).
constexpr int unknownError = 1999;

bool isError(int code);
QString message(int code);
} // namespace CommEvent
