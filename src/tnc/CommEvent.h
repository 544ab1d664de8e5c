#pragma once

#include <QString>

// The codes a serial port reports through CommPort::commEvent, and what the terminal tells the
// operator about each. Codes 1 to 7 are events, every other code an error.
namespace CommEvent {
constexpr int send = 1;
constexpr int receive = 2;
constexpr int ctsChange = 3;
constexpr int dsrChange = 4;
constexpr int cdChange = 5;
constexpr int ring = 6;
constexpr int endOfFile = 7;
constexpr int breakReceived = 1001;
constexpr int ctsTimeout = 1002;
constexpr int dsrTimeout = 1003;
constexpr int framingError = 1004;
constexpr int overrunError = 1006;
constexpr int carrierDetectTimeout = 1007;
constexpr int receiveBufferOverflow = 1008;
constexpr int parityError = 1009;
constexpr int transmitBufferFull = 1010;
constexpr int dcbError = 1011;
// A failure of the port with no code of its own (the device vanished, a read or write failed).
constexpr int unknownError = 1999;

bool isError(int code);
QString message(int code);
} // namespace CommEvent
