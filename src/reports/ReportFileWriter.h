#pragma once

#include "shell/Result.h"

#include <QByteArray>
#include <QString>

// Writes a report file whole: to a scratch file beside it, renamed over the old file only once
// every byte is on disk, so a failure leaves the old file as it was.
namespace ReportFileWriter {
Result<> write(const QString& path, const QByteArray& contents);
} // namespace ReportFileWriter
