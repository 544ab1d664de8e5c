#include "PacketRadiogram.h"

#include "shell/TextUtilities.h"

#include <utility>

namespace {
const QString kCr = QStringLiteral("\r");

QString withoutLeadingBlanks(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' ')) {
        ++start;
    }
    return text.mid(start);
}
} // namespace

QString PacketRadiogram::firstMissingField(const Radiogram& radiogram) {
    const std::pair<const char*, QString> required[] = {
        {"precedence", radiogram.precedence},
        {"originsation", radiogram.originStation},
        {"originplace", withoutTrailingBlanks(radiogram.originPlace)},
        {"toname", radiogram.toName},
        {"tocity", radiogram.toCity},
        {"tostate", radiogram.toState},
        {"tozip", radiogram.toZip},
        {"messagetext", radiogram.messageText},
        {"signature", radiogram.signature},
    };
    for (const auto& [field, value] : required) {
        if (value.isEmpty()) {
            return QLatin1String(field);
        }
    }
    return {};
}

QStringList PacketRadiogram::pieces(const Radiogram& radiogram, const QString& check) {
    const QString preamble =
        QStringList{withoutLeadingBlanks(radiogram.originMessageNumber).toUpper(),
                    radiogram.precedence,
                    trimmedUpper(radiogram.handling),
                    trimmedUpper(radiogram.originStation),
                    withoutTrailingBlanks(check),
                    trimmedUpper(radiogram.originPlace),
                    trimmedUpper(radiogram.originTime),
                    trimmedUpper(radiogram.originDate)}
            .join(QLatin1Char(' '));
    QStringList pieces{preamble + kCr, radiogram.toName.toUpper() + kCr};
    // City, state and zip run on one line: the city and state pieces end without a CR.
    const std::pair<const QString*, QString> address[] = {
        {&radiogram.toStreet, kCr},
        {&radiogram.toCity, QStringLiteral(", ")},
        {&radiogram.toState, QStringLiteral(" ")},
        {&radiogram.toZip, kCr},
        {&radiogram.toPhone, kCr},
    };
    for (const auto& [value, ending] : address) {
        if (!withoutTrailingBlanks(*value).isEmpty()) {
            pieces << value->toUpper() + ending;
        }
    }
    pieces << QStringLiteral("BT") + kCr << radiogram.messageText.toUpper() + kCr
           << QStringLiteral("BT") + kCr << radiogram.signature.toUpper() + kCr
           << QStringLiteral("/EX") + kCr;
    return pieces;
}

Result<> PacketRadiogram::send(const QStringList& pieces, PacketTransport& transport) {
    for (const QString& piece : pieces) {
        if (Result<> sent = transport.send(piece); !sent) {
            return sent;
        }
    }
    return Result<>::success();
}
