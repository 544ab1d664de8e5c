#include "RemoteDatagram.h"

#include "shell/Windows1252.h"

namespace {

bool isUsableCallsign(const QString& callsign) {
    if (callsign.isEmpty() || callsign.size() > RemoteDatagram::MaximumCallsignLength) {
        return false;
    }
    for (const QChar character : callsign) {
        if (!character.isPrint() || character.isSpace()) {
            return false;
        }
    }
    return true;
}

RemoteDatagram withCallsign(RemoteDatagram::Kind kind, const QString& text) {
    const QString callsign = text.trimmed();
    if (!isUsableCallsign(callsign)) {
        return {RemoteDatagram::Kind::Malformed, {}};
    }
    return {kind, callsign};
}

} // namespace

RemoteDatagram RemoteDatagram::parse(const QByteArray& bytes) {
    if (bytes.size() > MaximumBytes) {
        return {Kind::Malformed, {}};
    }
    const QString text = Windows1252::decode(bytes);
    const QString kind = text.left(3);
    const QString rest = text.mid(3);
    if (kind == QLatin1String("acs")) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        // Without its comma a check-in is incomplete, and enters nothing.
        if (comma < 0) {
            return {Kind::Ignored, {}};
        }
        return withCallsign(Kind::CheckIn, rest.left(comma));
    }
    if (kind == QLatin1String("css")) {
        return withCallsign(Kind::Query, rest.toUpper());
    }
    if (kind == QLatin1String("rqp")) {
        return {Kind::Presence, {}};
    }
    return {Kind::Ignored, {}};
}
