#pragma once

#include <QLoggingCategory>

// Failures of the traffic windows and stores that no operator is waiting on (preparing the
// next blank radiogram), kept where a support person can read them.
Q_DECLARE_LOGGING_CATEGORY(trafficLog)
