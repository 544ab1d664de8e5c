#pragma once

#include <QString>
#include <QTemporaryDir>

// A tmpfs of a few pages mounted over a temporary folder, so a disk fills up for real. Mounting
// needs root (CI runs as root); elsewhere isMounted() is false and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted; }
    QString filePath(const QString& name) const { return folder.filePath(name); }

private:
    QTemporaryDir folder;
    bool mounted = false;
};
