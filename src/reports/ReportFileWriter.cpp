#include "ReportFileWriter.h"

#include "shell/WholeFile.h"

namespace ReportFileWriter {

Result<> write(const QString& path, const QByteArray& contents) {
    return WholeFile::write(path, contents);
}

} // namespace ReportFileWriter
