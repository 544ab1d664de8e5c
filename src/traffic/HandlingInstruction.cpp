#include "HandlingInstruction.h"

#include <QHash>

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

QString meaning(const QString& code) {
    static const QHash<QString, QString> meanings = {
        {QStringLiteral("HXA"), QStringLiteral("Collect landline delivery authorized by the "
                                               "addressee within the miles given, or unlimited "
                                               "when none are given.")},
        {QStringLiteral("HXB"), QStringLiteral("Cancel the message if not delivered within the "
                                               "hours given of filing time; service the "
                                               "originating station.")},
        {QStringLiteral("HXC"), QStringLiteral("Report the date and time of delivery to the "
                                               "originating station.")},
        {QStringLiteral("HXD"), QStringLiteral("Report to the originating station the station "
                                               "it came from and the station it went to, or "
                                               "how it was delivered, with dates and times.")},
        {QStringLiteral("HXE"), QStringLiteral("Delivering station get a reply from the "
                                               "addressee and originate a message back.")},
        {QStringLiteral("HXF"), QStringLiteral("Hold delivery until the date given.")},
        {QStringLiteral("HXG"), QStringLiteral("Delivery by mail or toll call not required; if "
                                               "it would cost, cancel and service the "
                                               "originating station.")},
    };
    return meanings.value(code);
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
