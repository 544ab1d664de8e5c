#pragma once

#include "shell/Database.h"
#include "shell/DatabaseError.h"
#include "shell/RecordSource.h"

#include <QString>
#include <QStringList>

// The four data sources the net window keeps for the open net: the log table `net` (check-ins
// are added here), the log view "qry:net" (the grid and the reports), the master call-sign
// table, and the in-net traffic view "query1". UI thread only.
class NetDatabases {
public:
    // net.mdb must open, or nothing stays open and the error names the file. The master and
    // in-net traffic sources are opened when they can be; a net works without them.
    DatabaseError open(const QString& netFolder, const QString& masterDatabasePath);
    // What the last open could not open of the master and in-net traffic sources, in words
    // for the operator; empty when both opened.
    QStringList openingProblems() const { return m_openingProblems; }
    void close();

    Database& logDatabase() { return m_logDatabase; }
    RecordSource& netLog() { return m_netLog; }
    RecordSource& logView() { return m_logView; }
    RecordSource& master() { return m_master; }
    RecordSource& inNetTraffic() { return m_inNetTraffic; }

private:
    Database m_logDatabase;
    RecordSource m_netLog;
    RecordSource m_logView;
    RecordSource m_master;
    RecordSource m_inNetTraffic;
    QStringList m_openingProblems;
};
