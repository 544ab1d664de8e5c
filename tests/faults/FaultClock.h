#pragma once

#include "shell/Clock.h"
#include "shell/SharedState.h"

#include <memory>

// Every fault test starts from fresh shared state at one fixed UTC moment, so stamps written
// before and after a fault can be compared.
inline void startAtFixedUtcMoment() {
    SharedState::resetForTests();
    SharedState::instance().setClock(
        std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 13), QTime(23, 5, 7), Qt::UTC)));
    SharedState::instance().setUseUtc(true);
}
