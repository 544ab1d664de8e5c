#pragma once

#include "shell/Result.h"

#include <QString>
#include <QStringList>

// The call signs the traffic entry offers.
namespace TrafficCallsigns {
// Master call signs containing the text (literally, any case), sorted, at most kListLimit.
QStringList masterMatching(const QString& text);
inline constexpr int kListLimit = 2000;
// The call sign of every check-in of the net in netFolder, in check-in order.
Result<QStringList> netCheckIns(const QString& netFolder);
} // namespace TrafficCallsigns
