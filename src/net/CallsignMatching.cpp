#include "CallsignMatching.h"

#include <QSqlQuery>

namespace {
struct Installed {
    CallsignMatching::Finder finder;
    CallsignMatching::AddedListener addedListener;
};

Installed& installed() {
    static Installed instance;
    return instance;
}

QStringList searchMasterTable(const QString& text, const Database& master, int limit) {
    QStringList found;
    if (!master.isOpen()) {
        return found;
    }
    QSqlQuery query(master.connection());
    query.prepare(QStringLiteral("SELECT DISTINCT upper(callsign) FROM Callmast "
                                 "WHERE instr(upper(callsign), ?) > 0 ORDER BY 1 LIMIT ?"));
    query.addBindValue(text.toUpper());
    query.addBindValue(limit);
    if (!query.exec()) {
        return found;
    }
    while (query.next()) {
        found.append(query.value(0).toString());
    }
    return found;
}
} // namespace

void CallsignMatching::install(Finder finder, AddedListener addedListener) {
    installed() = Installed{std::move(finder), std::move(addedListener)};
}

void CallsignMatching::uninstall() {
    installed() = Installed{};
}

bool CallsignMatching::isInstalled() {
    return static_cast<bool>(installed().finder);
}

QStringList CallsignMatching::matching(const QString& text, const Database& master, int limit) {
    if (text.isEmpty() || limit == 0) {
        return {};
    }
    if (installed().finder) {
        return installed().finder(text, limit);
    }
    return searchMasterTable(text, master, limit);
}

void CallsignMatching::stationAdded(const QString& callsign) {
    if (installed().addedListener) {
        installed().addedListener(callsign);
    }
}
