#include "NtsText.h"

#include "ArlRadiograms.h"
#include "NtsCheck.h"
#include "shell/TextUtilities.h"

#include <QRegularExpression>

namespace {
constexpr int kPrintZoneWidth = 14;

bool hasText(const QString& text) {
    return !withoutTrailingBlanks(text).isEmpty();
}
} // namespace

QString NtsText::precedenceCode(const QString& precedence) {
    const QString code = trimmedUpper(precedence);
    if (code == QLatin1String("EMERGENCY")) {
        return code;
    }
    return code.left(1);
}

QString NtsText::preamble(const Radiogram& radiogram) {
    return QStringList{trimmedUpper(radiogram.originMessageNumber),
                       precedenceCode(radiogram.precedence),
                       trimmedUpper(radiogram.handling),
                       trimmedUpper(radiogram.originStation),
                       NtsCheck::written(radiogram.check, radiogram.messageText),
                       trimmedUpper(radiogram.originPlace),
                       trimmedUpper(radiogram.originTime),
                       trimmedUpper(radiogram.originDate)}
        .join(QStringLiteral("  "));
}

QStringList NtsText::full(const Radiogram& radiogram, Medium medium) {
    return full(radiogram, medium, medium == Medium::Paper);
}

QStringList NtsText::deliveryFile(const Radiogram& radiogram) {
    return full(radiogram, Medium::File, true);
}

QStringList NtsText::full(const Radiogram& radiogram, Medium medium, bool spellOutArl) {
    QStringList lines;
    if (!radiogram.sendingStation.isEmpty()) {
        lines << QStringLiteral("Received from Station: ") + radiogram.sendingStation
              << QStringLiteral("Date/Time Received: ") +
                     withoutTrailingBlanks(radiogram.receivedDate) + QLatin1Char(' ') +
                     withoutTrailingBlanks(radiogram.receivedTime);
    }
    lines << QString()
          << QStringLiteral("*******************  NTS MESSAGE FOLLOWS *******************")
          << QString();
    lines << body(radiogram, medium);
    if (const QStringList spelled = ArlRadiograms::spelledOut(radiogram.messageText);
        spellOutArl && !spelled.isEmpty()) {
        lines << QString() << spelled;
    }
    lines << QString()
          << QStringLiteral("******************* END OF NTS MESSAGE *******************");
    return lines;
}

QStringList NtsText::bare(const Radiogram& radiogram) {
    return body(radiogram, Medium::File);
}

QStringList NtsText::packetSend(const Radiogram& radiogram) {
    QStringList lines{preamble(radiogram),
                      QString(),
                      radiogram.toName.toUpper(),
                      radiogram.toStreet.toUpper(),
                      cityLine(radiogram),
                      radiogram.toPhone,
                      QString(),
                      QString()};
    lines << textLines(radiogram) << QString() << signatureLine(radiogram, Medium::File)
          << QString();
    return lines;
}

QStringList NtsText::body(const Radiogram& radiogram, Medium medium) {
    QStringList lines{preamble(radiogram), QString()};
    lines << addressLines(radiogram, medium) << QString() << QStringLiteral("BT")
          << textLines(radiogram) << QStringLiteral("BT") << signatureLine(radiogram, medium);
    return lines;
}

QStringList NtsText::addressLines(const Radiogram& radiogram, Medium medium) {
    QStringList lines{radiogram.toName.toUpper()};
    if (hasText(radiogram.toStreet)) {
        lines << radiogram.toStreet.toUpper();
    }
    if (hasText(radiogram.toCity)) {
        lines << cityLine(radiogram);
    }
    if (hasText(radiogram.toPhone)) {
        lines << (medium == Medium::Paper ? radiogram.toPhone.toUpper() : radiogram.toPhone);
    }
    return lines;
}

QStringList NtsText::textLines(const Radiogram& radiogram) {
    // Line breaks typed into the text become line ends of the file.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return radiogram.messageText.toUpper().split(lineBreak);
}

QString NtsText::cityLine(const Radiogram& radiogram) {
    return trimmedUpper(radiogram.toCity) + QStringLiteral(",  ") +
           trimmedUpper(radiogram.toState) + QStringLiteral("  ") + trimmedUpper(radiogram.toZip);
}

QString NtsText::signatureLine(const Radiogram& radiogram, Medium medium) {
    const int emptyZones = medium == Medium::Paper ? 3 : 2;
    return QString(emptyZones * kPrintZoneWidth, QLatin1Char(' ')) + radiogram.signature.toUpper();
}
