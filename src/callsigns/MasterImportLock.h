#pragma once

#include "shell/Result.h"

#include <QLockFile>
#include <QString>
#include <memory>

// Held by whoever imports into a master database (quillrun's window or quillrun-callsigns), so
// that no other program writes to it meanwhile: a lock file beside the database, naming the
// process. A lock left by a process that has ended is taken over.
class MasterImportLock {
public:
    // Takes the lock of the database, or says who holds it.
    static Result<std::unique_ptr<MasterImportLock>> take(const QString& databasePath);

private:
    explicit MasterImportLock(const QString& lockPath);
    QLockFile m_file;
};
