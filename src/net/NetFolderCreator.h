#pragma once

#include "shell/Result.h"

#include <QDate>
#include <QLocale>
#include <QString>

// Makes a new net folder: the folder itself and its two databases copied from the templates
// of the data folder. Either all of it is made or nothing is left behind.
namespace NetFolderCreator {
// The offered name: the highlighted folder's own name, " - " and the date with "-" for "/".
QString defaultName(const QString& highlightedFolder, const QDate& today,
                    const QLocale& locale = QLocale::system());

// Whether a typed name can be a folder name, or why not: a path separator, a character that
// Windows or removable media refuse, a name of only dots, or a trailing blank or dot. Net
// folders move between machines, so the strictest rules hold everywhere.
::Result<> checkName(const QString& name);

// The new folder with a trailing '/'.
::Result<QString> create(const QString& parentFolder, const QString& name,
                         const QString& dataFolder);
} // namespace NetFolderCreator
