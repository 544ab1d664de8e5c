#include "SerialSettings.h"

#include <QStringList>

namespace {
Failure invalid(const QString& text) {
    return Failure(QStringLiteral("Invalid port settings \"%1\"").arg(text));
}
} // namespace

Result<SerialSettings> SerialSettings::parse(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 4) {
        return invalid(text);
    }
    SerialSettings settings;
    bool speedIsNumber = false;
    settings.m_speed = fields[0].toInt(&speedIsNumber);
    if (!speedIsNumber || settings.m_speed <= 0 || fields[0].startsWith(QLatin1Char('+'))) {
        return invalid(text);
    }
    const QString parity = fields[1].toLower();
    if (parity.size() != 1 || !QStringLiteral("eonms").contains(parity)) {
        return invalid(text);
    }
    settings.m_parity = parity.at(0).toLatin1();
    const QString dataBits = fields[2];
    if (dataBits.size() != 1 || dataBits.at(0) < QLatin1Char('4') ||
        dataBits.at(0) > QLatin1Char('8')) {
        return invalid(text);
    }
    settings.m_dataBits = dataBits.at(0).digitValue();
    if (fields[3] == QLatin1String("1")) {
        settings.m_stopBits = StopBits::One;
    } else if (fields[3] == QLatin1String("1.5")) {
        settings.m_stopBits = StopBits::OneAndHalf;
    } else if (fields[3] == QLatin1String("2")) {
        settings.m_stopBits = StopBits::Two;
    } else {
        return invalid(text);
    }
    return settings;
}

QString SerialSettings::stopBitsText() const {
    switch (m_stopBits) {
    case StopBits::One:
        return QStringLiteral("1");
    case StopBits::OneAndHalf:
        return QStringLiteral("1.5");
    case StopBits::Two:
        return QStringLiteral("2");
    }
    return QStringLiteral("1");
}

QString SerialSettings::toString() const {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(m_speed)
        .arg(QLatin1Char(m_parity))
        .arg(m_dataBits)
        .arg(stopBitsText());
}
