#pragma once

#include "shell/Result.h"

#include <QString>
#include <QStringList>
#include <memory>

class MasterCallsignStore;

// The call signs the traffic entry offers.
namespace TrafficCallsigns {
// The program's master call-sign store; nullptr when the master database cannot be opened.
std::shared_ptr<MasterCallsignStore> masterStore();
// Master call signs containing the text (literally, any case), sorted, at most kListLimit; none
// without a store or when the search fails.
QStringList masterMatching(MasterCallsignStore* master, const QString& text);
inline constexpr int kListLimit = 2000;
// The call sign of every check-in of the net in netFolder, in check-in order.
Result<QStringList> netCheckIns(const QString& netFolder);
} // namespace TrafficCallsigns
