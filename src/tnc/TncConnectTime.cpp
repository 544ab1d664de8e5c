#include "TncConnectTime.h"

namespace TncConnectTime {

QString text(qint64 elapsedSeconds) {
    const qint64 seconds = std::max<qint64>(elapsedSeconds, 0);
    return QStringLiteral("%1:%2:%3 ")
        .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace TncConnectTime
