#include "NetControlChange.h"

#include "NetStore.h"
#include "NetTimeText.h"

namespace {
constexpr int callsignWidth = 12;
}

NetControlChange::NetControlChange(NetStore& net) : m_net(net) {
}

QString NetControlChange::currentCallsign() const {
    SharedState& state = SharedState::instance();
    if (const std::optional<NetControlRecord> last = m_net.currentNetControl()) {
        state.CurrentNcs = *last;
    }
    return state.CurrentNcs.callsign.trimmed();
}

Result<NetControlRecord> NetControlChange::record(const QString& answer) const {
    currentCallsign();
    SharedState& state = SharedState::instance();
    NetControlRecord changed = state.CurrentNcs;
    const QString callsign = answer.left(callsignWidth);
    if (!callsign.trimmed().isEmpty()) {
        changed.callsign = callsign.toUpper();
    }
    const QDateTime utcNow = state.useUtc() ? state.readUtcNow() : state.clock().utcNow();
    changed.time = NetTimeText::netTime(state.useUtc(), utcNow, state.clock().localNow());
    if (Result<> written = m_net.appendNetControl(changed); !written) {
        return *written.failure();
    }
    state.CurrentNcs = changed;
    return changed;
}
