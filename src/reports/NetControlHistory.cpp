#include "NetControlHistory.h"

#include "NetReportData.h"
#include "NetTimeline.h"

#include <limits>

NetControlHistory::NetControlHistory(const NetReportData& net, QTime start)
    : m_current(net.currentNetControl.trimmed().toUpper()) {
    NetTimeline timeline(start);
    qint64 seconds = std::numeric_limits<qint64>::min() / 2;
    for (const NetControlEntry& entry : net.netControls) {
        seconds = timeline.place(entry.time).value_or(seconds);
        m_changes.append({seconds, entry.callsign.trimmed().toUpper()});
    }
}

QString NetControlHistory::inChargeAt(qint64 seconds) const {
    QString station = m_changes.isEmpty() ? m_current : m_changes.first().second;
    for (const auto& [changed, callsign] : m_changes) {
        if (changed <= seconds) {
            station = callsign;
        }
    }
    return station;
}
