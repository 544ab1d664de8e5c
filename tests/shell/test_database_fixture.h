#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// Fresh copies of the shipped databases in a temporary folder that is also the program's home,
// so nothing touches the real one.
class ShippedDatabaseCopies {
public:
    ShippedDatabaseCopies() {
        qputenv("QUILLRUN_HOME", m_folder.path().toLocal8Bit());
        qputenv("QUILLRUN_MSGNUM_FILE", m_folder.filePath("hammessagenumber.ini").toLocal8Bit());
    }

    bool isValid() const { return m_folder.isValid(); }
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
    QTemporaryDir m_folder;
};
