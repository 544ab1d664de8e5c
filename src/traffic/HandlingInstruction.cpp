#include "HandlingInstruction.h"

namespace HandlingInstruction {

const QStringList& choices() {
    static const QStringList items = {
        QStringLiteral(" "),   QStringLiteral("HXA"), QStringLiteral("HXB"), QStringLiteral("HXC"),
        QStringLiteral("HXD"), QStringLiteral("HXE"), QStringLiteral("HXF"), QStringLiteral("HXG")};
    return items;
}

QString codeForLetter(QChar letter) {
    const QChar upper = letter.toUpper();
    if (upper < QLatin1Char('A') || upper > QLatin1Char('G')) {
        return {};
    }
    return QStringLiteral("HX") + upper;
}

QString parameterPrompt(const QString& code) {
    if (code == QLatin1String("HXA")) {
        return QStringLiteral("Authorized Collect Call within how many miles?");
    }
    if (code == QLatin1String("HXB")) {
        return QStringLiteral("Cancel Message delivery within how many hours?");
    }
    if (code == QLatin1String("HXF")) {
        return QStringLiteral("Hold message delivery until which date?");
    }
    return {};
}

QString withParameter(const QString& code, const QString& parameter) {
    if (parameterPrompt(code).isEmpty() || parameter.isEmpty()) {
        return code;
    }
    return code + QLatin1Char('-') + parameter;
}

} // namespace HandlingInstruction
