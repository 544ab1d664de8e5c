#include "TrafficLog.h"

Q_LOGGING_CATEGORY(trafficLog, "quillrun.traffic")
