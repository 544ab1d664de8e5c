#include "ReportFileWriter.h"

#include <QDir>
#include <QSaveFile>

namespace ReportFileWriter {

Result<> write(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit()) {
        return Failure(QStringLiteral("The file \"%1\" could not be written: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return {};
}

} // namespace ReportFileWriter
