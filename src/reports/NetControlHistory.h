#pragma once

#include <QList>
#include <QString>
#include <QTime>
#include <utility>

struct NetReportData;

// The net control stations of a net by the moment each took over, placed on a NetTimeline from
// the net's start, so every report names the same station in charge at a given moment.
class NetControlHistory {
public:
    NetControlHistory(const NetReportData& net, QTime start);

    // Each change in the order written, with its seconds from the start; a change whose time
    // cannot be read stands at the one before it.
    const QList<std::pair<qint64, QString>>& changes() const { return m_changes; }
    // The last change at or before the moment, else the first; with none, the net's current
    // net control.
    QString inChargeAt(qint64 seconds) const;

private:
    QList<std::pair<qint64, QString>> m_changes;
    QString m_current;
};
