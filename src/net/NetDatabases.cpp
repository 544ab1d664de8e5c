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
    m_master.open(masterDatabasePath, QStringLiteral("callmast"));
    m_inNetTraffic.open(folder + QStringLiteral("nettrfc.mdb"), QStringLiteral("query1"));
    return {};
}

void NetDatabases::close() {
    m_netLog.close();
    m_logView.close();
    m_master.close();
    m_inNetTraffic.close();
    m_logDatabase.close();
    m_logDatabase = Database();
}
