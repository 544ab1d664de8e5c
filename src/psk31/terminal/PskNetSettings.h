#pragma once

#include "shell/Result.h"

#include <QString>

// The texts the net command buttons send, as the PSK31 settings hold them.
enum class PskNetScript { NetCall, Close, CallAgain, AllCheckIns, NewCheckIns, AnyTraffic };

// What PSK31 net control reads and writes of the PSK31 settings record: the blank-padded fields
// as stored, and a write of the whole record.
class PskNetSettings {
public:
    virtual ~PskNetSettings() = default;

    virtual QString callSign() const = 0;
    virtual QString tactical() const = 0;
    virtual QString script(PskNetScript which) const = 0;
    virtual void setScript(PskNetScript which, const QString& text) = 0;
    virtual Result<> save() = 0;
};
