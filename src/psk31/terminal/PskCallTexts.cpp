#include "PskCallTexts.h"

#include "shell/TextUtilities.h"

namespace {

QString spokenCall(const QString& callsign) {
    return withoutTrailingBlanks(callsign).toLower();
}

} // namespace

QString PskCallTexts::cq(const QString& callsign) {
    const QString call = spokenCall(callsign);
    const QString calls = QStringLiteral("cq cq cq de %1 %1 %1").arg(call);
    return calls + QStringLiteral("\r\n") + calls + QStringLiteral(" pse k\r\n");
}

QString PskCallTexts::identification(const QString& callsign) {
    return QStringLiteral("de ") + spokenCall(callsign) + QStringLiteral("\r\n");
}
