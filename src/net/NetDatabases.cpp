#include "NetDatabases.h"

#include "callsigns/MasterCallsignStore.h"

#include <QDir>
#include <QObject>

Result<> NetDatabases::open(const QString& netFolder, const QString& masterDatabasePath) {
    close();
    const QString folder = QDir::cleanPath(netFolder) + QLatin1Char('/');
    const QString logPath = folder + QStringLiteral("net.mdb");
    Result<Database> log = Database::openFile(logPath);
    if (!log.ok()) {
        return Failure(QObject::tr("The net cannot be opened: %1").arg(log.errorMessage()));
    }
    for (const QString& name : {QStringLiteral("net"), QStringLiteral("qry:net")}) {
        if (log.value().kindOf(name) == Database::ObjectKind::None) {
            return Failure(QObject::tr("%1 is not a net log: it has no \"%2\".")
                               .arg(QDir::toNativeSeparators(logPath), name));
        }
    }
    m_logDatabase = std::move(log).value();
    m_master = MasterCallsignStore::shared(masterDatabasePath).valueOr(nullptr);
    m_inNetTraffic = Database::openFile(folder + QStringLiteral("nettrfc.mdb")).valueOr({});
    return {};
}

void NetDatabases::close() {
    m_logDatabase.close();
    m_logDatabase = Database();
    m_master.reset();
    m_inNetTraffic.close();
    m_inNetTraffic = Database();
}
