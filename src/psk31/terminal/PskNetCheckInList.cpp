#include "PskNetCheckInList.h"

#include <algorithm>

namespace {

const QString mark = QStringLiteral("**");

} // namespace

bool PskNetCheckInList::contains(const QString& station) const {
    return list.contains(station, Qt::CaseInsensitive);
}

bool PskNetCheckInList::add(const QString& station) {
    if (contains(station)) {
        return false;
    }
    const auto place = std::find_if(list.begin(), list.end(), [&](const QString& entry) {
        return QString::compare(entry, station, Qt::CaseInsensitive) > 0;
    });
    list.insert(place, station);
    return true;
}

bool PskNetCheckInList::markCheckedOut(const QString& station) {
    bool marked = false;
    for (QString& entry : list) {
        if (entry == station) {
            entry = mark + station + mark;
            marked = true;
        }
    }
    return marked;
}

bool PskNetCheckInList::remove(const QString& entry) {
    return list.removeOne(entry);
}

QString PskNetCheckInList::stationOf(const QString& entry) {
    if (entry.size() >= 2 * mark.size() && entry.startsWith(mark) && entry.endsWith(mark)) {
        return entry.mid(mark.size(), entry.size() - 2 * mark.size());
    }
    return entry;
}
