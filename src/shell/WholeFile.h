#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

namespace WholeFile {
// Writes the file whole: to a scratch file beside it, renamed over the old file only once every
// byte is on disk, so a failure (full disk, read-only folder) leaves the old file as it was. A
// failure names the file and the cause.
Result<> write(const QString& path, const QByteArray& contents);
} // namespace WholeFile
