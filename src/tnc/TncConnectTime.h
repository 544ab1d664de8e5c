#pragma once

#include <QString>

namespace TncConnectTime {
// Time connected as "HH:MM:SS " (with the trailing blank); the hours wrap at 24.
QString text(qint64 elapsedSeconds);
} // namespace TncConnectTime
