#include "TrafficChanges.h"

TrafficChanges& TrafficChanges::instance() {
    static TrafficChanges changes;
    return changes;
}
