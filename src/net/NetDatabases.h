#pragma once

#include "shell/Database.h"
#include "shell/Result.h"

#include <QString>
#include <QStringList>
#include <memory>

class MasterCallsignStore;

// The databases the net window keeps for the open net: the net log (net.mdb, with the table
// `net` and the view "qry:net"), the master call-sign store, and the in-net traffic database
// (nettrfc.mdb). UI thread only.
class NetDatabases {
public:
    // net.mdb must open and hold its log, or nothing stays open and the failure names the file.
    // A log made by an earlier version gets the schema steps it lacks. The master and in-net
    // traffic databases are opened when they can be; a net works without them.
    Result<> open(const QString& netFolder, const QString& masterDatabasePath);
    // What the last open could not open of the master and in-net traffic databases or could not
    // bring up to date, in words for the operator; empty when all went well.
    QStringList openingProblems() const { return m_openingProblems; }
    void close();

    Database& logDatabase() { return m_logDatabase; }
    // Null when the master database could not be opened.
    const std::shared_ptr<MasterCallsignStore>& master() const { return m_master; }
    // Closed when nettrfc.mdb could not be opened.
    Database& inNetTraffic() { return m_inNetTraffic; }

private:
    Database m_logDatabase;
    std::shared_ptr<MasterCallsignStore> m_master;
    Database m_inNetTraffic;
    QStringList m_openingProblems;
};
