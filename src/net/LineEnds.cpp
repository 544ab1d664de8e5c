#include "LineEnds.h"

QString LineEnds::toCrLf(const QString& text) {
    return toLf(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString LineEnds::toLf(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
