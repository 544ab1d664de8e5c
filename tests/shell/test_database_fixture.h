#pragma once

#include "support/ProgramFolder.h"

#include <QFile>

// Fresh copies of the shipped databases in a fresh program folder, so nothing touches the real
// one.
class ShippedDatabaseCopies {
public:
    bool isValid() const { return QFile::exists(m_folder.dataFile("callmast.mdb")); }
    QString filePath(const QString& fileName) const { return m_folder.filePath(fileName); }

    // Replaces any earlier copy, so each test starts from the shipped state.
    QString copy(const QString& fileName) const {
        const QString source =
            qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") + QStringLiteral("/dbfiles/") + fileName;
        const QString target = m_folder.filePath(fileName);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            qFatal("cannot copy %s", qPrintable(source));
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

private:
    ProgramFolder m_folder;
};
