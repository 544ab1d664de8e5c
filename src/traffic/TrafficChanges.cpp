#include "TrafficChanges.h"

#include "RadiogramStore.h"
#include "shell/SharedState.h"

TrafficChanges& TrafficChanges::instance() {
    static TrafficChanges changes;
    return changes;
}

void TrafficChanges::recountAndAnnounce(RadiogramStore& store) {
    if (const Result<int> unsent = store.countUnsent(); unsent) {
        SharedState::instance().UnsentTrafficCount = unsent.value();
    }
    announce();
}
