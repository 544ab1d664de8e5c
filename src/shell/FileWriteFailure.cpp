#include "FileWriteFailure.h"

#include <QDir>
#include <QFileDevice>
#include <QObject>

Failure fileWriteFailure(const QString& path, const QString& cause) {
    return Failure(QObject::tr("The file %1 cannot be written: %2.")
                       .arg(QDir::toNativeSeparators(path), cause));
}

QString writeEveryByte(QFileDevice& file, QByteArrayView bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 part = file.write(bytes.data() + written, bytes.size() - written);
        if (part <= 0) {
            return file.errorString();
        }
        written += part;
    }
    return {};
}
