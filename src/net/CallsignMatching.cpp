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

QStringList searchMasterTable(const QString& text, const Database& master) {
    QStringList found;
    if (!master.isOpen()) {
        return found;
    }
    QSqlQuery query(master.connection());
    query.prepare(QStringLiteral("SELECT DISTINCT upper(callsign) FROM Callmast "
                                 "WHERE instr(upper(callsign), ?) > 0 ORDER BY 1"));
    query.addBindValue(text.toUpper());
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

QStringList CallsignMatching::matching(const QString& text, const Database& master) {
    if (text.isEmpty()) {
        return {};
    }
    if (installed().finder) {
        return installed().finder(text);
    }
    return searchMasterTable(text, master);
}

void CallsignMatching::stationAdded(const QString& callsign) {
    if (installed().addedListener) {
        installed().addedListener(callsign);
    }
}
