#include "PskWatchdogPreference.h"

#include <QSettings>
#include <algorithm>

namespace {
const QString Key = QStringLiteral("ptt/watchdogSeconds");
} // namespace

int PskWatchdogPreference::seconds() {
    bool number = false;
    const int stored = QSettings().value(Key, DefaultSeconds).toInt(&number);
    return number ? std::clamp(stored, 1, LongestSeconds) : DefaultSeconds;
}

void PskWatchdogPreference::setSeconds(int seconds) {
    QSettings().setValue(Key, std::clamp(seconds, 1, LongestSeconds));
}
