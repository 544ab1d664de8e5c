#pragma once

#include "MasterCallsignStore.h"
#include "shell/Result.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// Imports the FCC's amateur licence files (l_amat.zip, or a folder of its HD.dat, EN.dat and
// AM.dat) into the master call signs: for each call sign the most recent licence (latest grant,
// then highest unique system identifier) of the statuses wanted gives the name, city and state
// of its master record, and its class, grant, expiry and ZIP code in the licence table. A call
// sign not yet stored gets a new record; a stored one has its first record updated.
// Everything is written in one transaction: a failure or Cancel leaves the database as it was.
// A line that can't be read is counted, with its file and line number, and passed over.
//
// Runs on the thread of the store's connection; progress is reported on that thread.
class FccLicenceImporter {
public:
    struct Options {
        bool allStatuses = false; // only active licences (status A) otherwise
        MasterCallsignStore::OperatorFields operatorFields = MasterCallsignStore::OperatorFields::Keep;
    };

    struct Outcome {
        int added = 0;
        int updated = 0;
        int malformedCount = 0;
        // The first malformed lines, "HD.dat line 12: <why>".
        QStringList malformed;
        bool cancelled = false;
    };

    // What is being done and how far the whole import is, in thousandths.
    using ProgressHandler = std::function<void(const QString& step, int permille)>;

    static constexpr int kMalformedListed = 50;

    FccLicenceImporter(MasterCallsignStore& store, Options options);

    // `cancel`, when given, is read between blocks and records; once set the import stops.
    Result<Outcome> run(const QString& path, const ProgressHandler& progress = {},
                        const std::atomic<bool>* cancel = nullptr);

private:
    MasterCallsignStore& m_store;
    Options m_options;
};
