#include "PskNetFrames.h"

namespace {

QString opening(char letter) {
    return QString(QChar(PskNetFrames::Enq)) + QLatin1Char(letter);
}

const QString closing = QString(QChar(PskNetFrames::Etb));

QString message(char letter, const QString& text) {
    return opening(letter) + text + closing;
}

QString signedBy(const QString& callSign) {
    return QStringLiteral(" de ") + PskNetFrames::payload(callSign) + QLatin1Char(' ');
}

} // namespace

QString PskNetFrames::payload(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QChar(Enq));
    cleaned.remove(QChar(Etb));
    return cleaned;
}

QString PskNetFrames::activateNet(const QString& netCall, const QString& callSign) {
    const QString call = message('a', payload(netCall));
    return opening('a') + opening('a') + call + call + signedBy(callSign);
}

QString PskNetFrames::closeNet(const QString& closeText, const QString& callSign) {
    const QString text = payload(closeText);
    return message('x', {}) + text + QLatin1Char(' ') + message('x', {}) + text +
           signedBy(callSign);
}

QString PskNetFrames::callAgain(const QString& callAgainText, const QString& callSign) {
    return callForCheckIns(callAgainText) + signedBy(callSign);
}

QString PskNetFrames::callForCheckIns(const QString& scriptText) {
    return message('n', {}) + message('n', payload(scriptText) + QLatin1Char(' '));
}

QString PskNetFrames::anyTraffic(const QString& anyTrafficText) {
    return message('n', payload(anyTrafficText)) + QLatin1Char(' ');
}

QString PskNetFrames::checkInList(const QString& callSign, const QStringList& entries) {
    QString list = QStringLiteral("Checkins: ") + payload(callSign) + QLatin1Char(',');
    for (const QString& entry : entries) {
        list += payload(entry) + QLatin1Char(',');
    }
    return message('k', list);
}

QString PskNetFrames::testOpen() {
    return QStringLiteral("OPENING NET...") + message('a', {}) + message('a', {});
}

QString PskNetFrames::checkIn(const QString& tactical, const QString& callSign) {
    const QString once = message('y', payload(tactical));
    return once + once + QStringLiteral("de ") + payload(callSign);
}

QString PskNetFrames::checkOut(const QString& tactical, const QString& callSign) {
    const QString once = message('o', payload(tactical));
    return once + once + QStringLiteral("de ") + payload(callSign);
}

QString PskNetFrames::trafficFor(const QString& tactical, const QString& destination) {
    const QString once = message('r', payload(tactical) + QLatin1Char('_') + payload(destination));
    return once + once;
}

QString PskNetFrames::callStation(const QString& tactical, const QString& destination) {
    const QString line = payload(destination) + QStringLiteral(" de ") + payload(tactical);
    return line + QStringLiteral("\r\n") + line + QStringLiteral(" k");
}

QString PskNetFrames::checkedOut(const QString& name) {
    const QString once = message('i', payload(name) + QStringLiteral("_checked out"));
    return once + once;
}

QString PskNetFrames::verifyCheckIn(const QString& name) {
    return message('s', payload(name) + QLatin1Char('_'));
}

QString PskNetFrames::passTraffic(const QString& from, const QString& to, const QString& text) {
    const QString first = payload(from);
    const QString second = payload(to);
    return message('i', first + QLatin1Char(',') + second + QLatin1Char('_') + first +
                            QStringLiteral(" Pass traffic to ") + second + QLatin1Char(' ') +
                            payload(text));
}
