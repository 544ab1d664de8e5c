#include "CommEvent.h"

namespace CommEvent {

bool isError(int code) {
    return code < send || code > endOfFile;
}

QString message(int code) {
    switch (code) {
    case ctsChange:
        return QStringLiteral("Change in CTS Detected");
    case dsrChange:
        return QStringLiteral("Change in DSR Detected");
    case cdChange:
        return QStringLiteral("Change in CD Detected");
    case ring:
        return QStringLiteral("The Phone is Ringing");
    case endOfFile:
        return QStringLiteral("End of File Detected");
    case breakReceived:
        return QStringLiteral("Break Received");
    case ctsTimeout:
        return QStringLiteral("CTS Timeout");
    case dsrTimeout:
        return QStringLiteral("DSR Timeout");
    case framingError:
        return QStringLiteral("Framing Error");
    case overrunError:
        return QStringLiteral("Overrun Error");
    case carrierDetectTimeout:
        return QStringLiteral("Carrier Detect Timeout");
    case receiveBufferOverflow:
        return QStringLiteral("Receive Buffer Overflow");
    case parityError:
        return QStringLiteral("Parity Error");
    case transmitBufferFull:
        return QStringLiteral("Transmit Buffer Full");
    case dcbError:
        return QStringLiteral("Error retrieving DCB");
    default:
        return QStringLiteral("Unknown error or event");
    }
}

} // namespace CommEvent
