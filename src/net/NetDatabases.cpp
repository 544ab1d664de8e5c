#include "NetDatabases.h"

#include <QDir>
#include <QObject>

DatabaseError NetDatabases::open(const QString& netFolder, const QString& masterDatabasePath) {
    close();
    const QString folder = QDir::cleanPath(netFolder) + QLatin1Char('/');
    const QString logPath = folder + QStringLiteral("net.mdb");
    const auto log = Database::openFile(logPath);
    if (!log.ok()) {
        return DatabaseError(
            QObject::tr("The net cannot be opened: %1").arg(log.error().message()));
    }
    m_logDatabase = log.value();
    for (auto [source, name] : {std::pair{&m_netLog, QStringLiteral("net")},
                                std::pair{&m_logView, QStringLiteral("qry:net")}}) {
        const DatabaseError error = source->open(log.value(), name);
        if (!error.ok()) {
            close();
            return DatabaseError(QObject::tr("%1 is not a net log: %2")
                                     .arg(QDir::toNativeSeparators(logPath), error.message()));
        }
    }
    const QString trafficPath = folder + QStringLiteral("nettrfc.mdb");
    if (const DatabaseError error = m_inNetTraffic.open(trafficPath, QStringLiteral("query1"));
        !error.ok()) {
        m_openingProblems << QObject::tr("The in-net traffic list %1 is missing or damaged, so "
                                         "announced traffic cannot be stored in this net (%2).")
                                 .arg(QDir::toNativeSeparators(trafficPath), error.message());
    }
    if (const DatabaseError error = m_master.open(masterDatabasePath, QStringLiteral("callmast"));
        !error.ok()) {
        m_openingProblems << QObject::tr("The master call-sign database %1 is missing or "
                                         "damaged, so call signs are neither looked up nor added "
                                         "to it (%2).")
                                 .arg(QDir::toNativeSeparators(masterDatabasePath),
                                      error.message());
    }
    return {};
}

void NetDatabases::close() {
    m_openingProblems.clear();
    m_netLog.close();
    m_logView.close();
    m_master.close();
    m_inNetTraffic.close();
    m_logDatabase.close();
    m_logDatabase = Database();
}
