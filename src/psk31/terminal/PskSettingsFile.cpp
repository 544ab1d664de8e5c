#include "PskSettingsFile.h"

#include "shell/AppFolders.h"
#include "shell/WholeFile.h"

#include <QDir>
#include <QFile>

QString PskSettingsFile::defaultPath() {
    return QDir(AppFolders::applicationFolder()).filePath(QStringLiteral("tonewick.ini"));
}

PskSettingsFile::PskSettingsFile(QString path) : filePath(std::move(path)) {
}

Result<bool> PskSettingsFile::load(PskSettings& settings) const {
    QFile file(filePath);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly))
            return Failure(
                QStringLiteral("Cannot create %1: %2").arg(filePath, file.errorString()));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString()));
    const QByteArray bytes = file.read(PskSettings::RecordLength);
    if (file.error() != QFileDevice::NoError)
        return Failure(QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString()));
    settings.readFrom(bytes);
    return !bytes.isEmpty();
}

Result<> PskSettingsFile::save(const PskSettings& settings) const {
    return WholeFile::write(filePath, settings.toRecord());
}
