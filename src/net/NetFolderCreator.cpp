#include "NetFolderCreator.h"

#include "NetTimeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace NetFolderCreator {

QString defaultName(const QString& highlightedFolder, const QDate& today, const QLocale& locale) {
    // Either separator: the name is offered the same for a path typed on any platform.
    const QString folder = highlightedFolder;
    const int lastSeparator =
        std::max(folder.lastIndexOf(QLatin1Char('/')), folder.lastIndexOf(QLatin1Char('\\')));
    const QString folderName = lastSeparator < 0 ? QString() : folder.mid(lastSeparator + 1);
    QString date = NetTimeText::shortDate(today, locale);
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return folderName + QStringLiteral(" - ") + date;
}

::Result<> checkName(const QString& name) {
    static const QString refused = QStringLiteral("/\\<>:\"|?*");
    for (const QChar character : name) {
        if (refused.contains(character) || character.unicode() < 32) {
            return Failure(QObject::tr("A net name cannot contain %1. Please choose another name.")
                               .arg(character.unicode() < 32
                                        ? QObject::tr("control characters")
                                        : QStringLiteral("\"%1\"").arg(character)));
        }
    }
    if (name.trimmed().isEmpty() || QString(name).remove(QLatin1Char('.')).isEmpty()) {
        return Failure(
            QObject::tr("\"%1\" cannot be the name of a net. Please choose another name.")
                .arg(name));
    }
    if (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.'))) {
        return Failure(
            QObject::tr("A net name cannot end with a blank or a dot. Please choose another "
                        "name."));
    }
    return ::Result<>::success();
}

namespace {
// Removes what this creation made and nothing else.
void removeCreated(const QString& folder, const QStringList& copiedFiles) {
    for (const QString& file : copiedFiles) {
        QFile::remove(folder + file);
    }
    QDir().rmdir(folder);
}
} // namespace

::Result<QString> create(const QString& parentFolder, const QString& name,
                         const QString& dataFolder) {
    if (const ::Result<> checked = checkName(name); !checked) {
        return *checked.failure();
    }
    const QString parent = QDir::cleanPath(parentFolder);
    const QString folder = parent + QLatin1Char('/') + name + QLatin1Char('/');
    const QString shownFolder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (QFileInfo::exists(folder)) {
        return Failure(QObject::tr("%1 already exists. Please choose another name or folder.")
                           .arg(shownFolder));
    }
    if (!QDir().mkdir(folder)) {
        return Failure(QObject::tr("The folder %1 cannot be created. Check that %2 is on "
                                   "writable media and that you may write to it.")
                           .arg(shownFolder, QDir::toNativeSeparators(parent)));
    }
    const struct {
        QString from;
        QString to;
    } templates[] = {{QStringLiteral("nettrfc.mdb"), QStringLiteral("nettrfc.mdb")},
                     {QStringLiteral("blank.net"), QStringLiteral("net.mdb")}};
    QStringList copied;
    for (const auto& copy : templates) {
        const QString source = QDir::cleanPath(dataFolder) + QLatin1Char('/') + copy.from;
        QFile sourceFile(source);
        if (!sourceFile.copy(folder + copy.to)) {
            // A copy that ran out of space leaves its partial target behind; it goes too.
            QFile::remove(folder + copy.to);
            removeCreated(folder, copied);
            return Failure(
                QObject::tr("The net could not be created: %1 cannot be copied into "
                            "%2: %3.")
                    .arg(QDir::toNativeSeparators(source), shownFolder, sourceFile.errorString()));
        }
        copied << copy.to;
        QFile target(folder + copy.to);
        target.setPermissions(target.permissions() | QFileDevice::WriteOwner);
    }
    return folder;
}

} // namespace NetFolderCreator
