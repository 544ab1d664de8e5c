#pragma once

#include "shell/AppFolders.h"

#include <QTemporaryDir>
#include <QtGlobal>

// A fresh, temporary program folder that the program takes for its own (QUILLRUN_HOME, and the
// message-number file inside it), filled from the shipped templates as a first start fills it.
// Nothing of the real home folder is touched.
class ProgramFolder {
public:
    ProgramFolder() {
        qputenv("QUILLRUN_HOME", m_folder.path().toUtf8());
        qputenv("QUILLRUN_MSGNUM_FILE", m_folder.filePath("hammessagenumber.ini").toUtf8());
        if (const Result<> prepared = AppFolders::prepareFirstStart(); !prepared.ok()) {
            qFatal("%s", qPrintable(prepared.errorMessage()));
        }
    }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    // A database or template of the data folder, as the first start copied it.
    QString dataFile(const QString& name) const { return AppFolders::dataFile(name); }

private:
    QTemporaryDir m_folder;
};
