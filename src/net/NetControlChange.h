#pragma once

#include "NetFolderFiles.h"
#include "shell/Result.h"
#include "shell/SharedState.h"

#include <QString>
#include <optional>

// A change of net control station: each one appends a record to the net's ncs.net, so the
// last record is the station in control. Reads and sets SharedState's CurrentNcs.
class NetControlChange {
public:
    explicit NetControlChange(const QString& netFolder);

    // Reads the last record of ncs.net into CurrentNcs and gives its call sign, the default
    // answer of the prompt.
    QString currentCallsign() const;

    // Records the answer (cut to 12 characters, upper-cased) with the time now. A blank answer
    // (or Cancel) records the current station again. CurrentNcs changes only once the record
    // is written.
    Result<NetControlRecord> record(const QString& answer) const;

private:
    NetFolderFiles m_files;
};
