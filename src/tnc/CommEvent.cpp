#include "CommEvent.h"

namespace CommEvent {

bool isError(int code) {
    return code < receive || code > ring;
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
    default:
        return QStringLiteral("Unknown error or event");
    }
}

} // namespace CommEvent
