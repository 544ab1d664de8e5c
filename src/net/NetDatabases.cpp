#include "NetDatabases.h"

#include "callsigns/MasterCallsignStore.h"
#include "shell/SchemaSteps.h"

#include <QDir>
#include <QObject>

namespace {
const SchemaSteps& netLogSchemaSteps() {
    // The already-checked-in hint looks a call sign up in the log at every keystroke.
    static const SchemaSteps steps{
        {QStringLiteral("CREATE INDEX IF NOT EXISTS \"net_callsign\" ON \"net\" "
                        "(\"callsign\" COLLATE NOCASE)")},
    };
    return steps;
}
} // namespace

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
    if (Result<> upgraded = applySchemaSteps(m_logDatabase, netLogSchemaSteps()); !upgraded.ok()) {
        m_openingProblems << QObject::tr("The net log %1 could not be brought up to date (%2); it "
                                         "works as before, with slower look-ups of earlier "
                                         "check-ins.")
                                 .arg(QDir::toNativeSeparators(logPath), upgraded.errorMessage());
    }
    const QString trafficPath = folder + QStringLiteral("nettrfc.mdb");
    Result<Database> traffic = Database::openFile(trafficPath);
    if (traffic.ok() &&
        traffic.value().kindOf(QStringLiteral("query1")) != Database::ObjectKind::None) {
        m_inNetTraffic = std::move(traffic).value();
    } else {
        m_openingProblems << QObject::tr("The in-net traffic list %1 is missing or damaged, so "
                                         "announced traffic cannot be stored in this net (%2).")
                                 .arg(QDir::toNativeSeparators(trafficPath),
                                      traffic.ok() ? QObject::tr("it has no \"query1\"")
                                                   : traffic.errorMessage());
    }
    Result<std::shared_ptr<MasterCallsignStore>> master =
        MasterCallsignStore::shared(masterDatabasePath);
    if (master.ok()) {
        m_master = std::move(master).value();
    } else {
        m_openingProblems << QObject::tr("The master call-sign database %1 is missing or "
                                         "damaged, so call signs are neither looked up nor added "
                                         "to it (%2).")
                                 .arg(QDir::toNativeSeparators(masterDatabasePath),
                                      master.errorMessage());
    }
    return {};
}

void NetDatabases::close() {
    m_openingProblems.clear();
    m_logDatabase.close();
    m_logDatabase = Database();
    m_master.reset();
    m_inNetTraffic.close();
    m_inNetTraffic = Database();
}
