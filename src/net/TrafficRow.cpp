#include "TrafficRow.h"

#include <QRegularExpression>

double TrafficRow::countValue() const {
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = leadingNumber.match(count);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool TrafficRow::isAnnounced() const {
    return countValue() > 0 && (!destination.trimmed().isEmpty() || !precedence().isNull());
}

QChar TrafficRow::precedence() const {
    const QString letter = precedenceLetter.trimmed();
    return letter.isEmpty() ? QChar() : letter.front();
}
