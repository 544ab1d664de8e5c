#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace {
QString nativeFolder(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString inside(const QString& folder, const QString& name) {
    return nativeFolder(QDir(folder).filePath(name));
}

bool isWritableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// A portable install keeps its data beside the program.
bool isPortableInstall(const QString& programFolder) {
    return isWritableFolder(programFolder) &&
           isWritableFolder(QDir(programFolder).filePath(QStringLiteral("dbfiles")));
}
} // namespace

namespace AppFolders {

QString applicationFolder() {
    const QString home = qEnvironmentVariable("QUILLRUN_HOME");
    if (!home.isEmpty()) {
        return nativeFolder(home);
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (!programFolder.isEmpty() && isPortableInstall(programFolder)) {
        return nativeFolder(programFolder);
    }
    return inside(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                  QStringLiteral("quillrun"));
}

QString dataFolder() {
    return inside(applicationFolder(), QStringLiteral("dbfiles"));
}

QString netsFolder() {
    return inside(applicationFolder(), QStringLiteral("nets"));
}

QString dataFile(const QString& fileName) {
    return inside(dataFolder(), fileName);
}

QString shippedDataFolder() {
    const QString shipped = qEnvironmentVariable("QUILLRUN_SHIPPED_DATA");
    if (!shipped.isEmpty()) {
        return nativeFolder(shipped);
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString besideProgram = inside(programFolder, QStringLiteral("data"));
    if (QFileInfo(besideProgram).isDir()) {
        return besideProgram;
    }
    // An installed program finds its data in the shared data folder of its prefix, wherever the
    // prefix was moved.
    return inside(programFolder, QStringLiteral(QUILLRUN_INSTALLED_DATA_FROM_PROGRAM));
}

Result<> prepareFirstStart() {
    const QString data = dataFolder();
    for (const QString& folder : {data, netsFolder()}) {
        if (!QDir().mkpath(folder) || !isWritableFolder(folder)) {
            return Failure(
                QStringLiteral("Quillrun cannot create or write its data folder %1.\n"
                               "Check that the folder exists and that you may write to it, "
                               "or set QUILLRUN_HOME to another folder.")
                    .arg(folder));
        }
    }
    const QDir templates(inside(shippedDataFolder(), QStringLiteral("dbfiles")));
    for (const QFileInfo& shipped : templates.entryInfoList(QDir::Files)) {
        const QString target = inside(data, shipped.fileName());
        if (QFileInfo::exists(target)) {
            continue;
        }
        if (!QFile::copy(shipped.filePath(), target)) {
            return Failure(QStringLiteral("Quillrun cannot copy %1 into its data folder %2.")
                               .arg(nativeFolder(shipped.filePath()), data));
        }
        // An installed template may be read-only; the operator's copy must not be.
        QFile::setPermissions(target,
                              QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    }
    return {};
}

} // namespace AppFolders
