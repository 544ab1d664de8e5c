#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

// A folder on a file system of its own, of a chosen size, for tests of what the program does
// when the disk fills up or turns read-only: a tmpfs mounted on a temporary folder. Mounting
// needs root (as the tests run in CI); elsewhere skipUnlessPossible() says why the test skipped.
//
// Root ignores permission bits, so read-only is the file system's own flag, set by a remount.
// The kernel refuses that remount while a file on it is open for writing (the program's open
// database holds one), so a test makes the disk read-only before the program opens its files.
//
// The mount point's name carries the test's process id: a test that crashed leaves its mount
// behind, and the next SmallDisk unmounts every mount whose process is gone.
class SmallDisk {
public:
    // Why no disk can be made here; empty when one can.
    static QString unavailableReason() {
        if (::geteuid() != 0) {
            return QStringLiteral("mounting a small file system needs root; these tests run as "
                                  "root in CI");
        }
        return {};
    }

    explicit SmallDisk(qint64 sizeBytes)
        : m_folder(QDir::tempPath() +
                   QStringLiteral("/%1%2-XXXXXX").arg(QLatin1String(mountPrefix)).arg(::getpid())),
          m_size(sizeBytes) {
        unmountAbandoned();
        const QByteArray options = "size=" + QByteArray::number(m_size);
        m_mounted = m_folder.isValid() &&
                    ::mount("tmpfs", pathBytes().constData(), "tmpfs", 0, options.constData()) == 0;
        if (!m_mounted) {
            qWarning("tmpfs on %s: %s", pathBytes().constData(), std::strerror(errno));
        }
    }
    ~SmallDisk() {
        freeSpace();
        if (m_mounted && ::umount2(pathBytes().constData(), MNT_DETACH) != 0) {
            qWarning("unmounting %s: %s", pathBytes().constData(), std::strerror(errno));
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

    // Writes a filler file until the disk refuses another byte, then gives back about
    // leaveFree bytes (whole pages: a tmpfs hands out space a page at a time).
    void fill(qint64 leaveFree = 0) {
        QFile filler(filePath(QLatin1String(fillerName)));
        if (!filler.open(QIODevice::Append | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // The last partial block: the disk is full to the byte.
        while (filler.write(block.constData(), 1) == 1) {
        }
        if (leaveFree > 0) {
            filler.resize(std::max<qint64>(0, filler.size() - leaveFree));
        }
    }
    void freeSpace() { QFile::remove(filePath(QLatin1String(fillerName))); }

    // The whole file system turns read-only, or writable again. False when the kernel refused,
    // for instance because a file is open for writing.
    bool setReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT;
        if (readOnly) {
            flags |= MS_RDONLY;
        }
        const QByteArray options = "size=" + QByteArray::number(m_size);
        if (::mount("tmpfs", pathBytes().constData(), "tmpfs", flags, options.constData()) != 0) {
            qWarning("remounting %s: %s", pathBytes().constData(), std::strerror(errno));
            return false;
        }
        return true;
    }

private:
    static constexpr const char* mountPrefix = "quillrun-small-disk-";
    static constexpr const char* fillerName = "filler.bin";

    QByteArray pathBytes() const { return QFile::encodeName(m_folder.path()); }

    static void unmountAbandoned() {
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        if (!mounts.open(QIODevice::ReadOnly)) {
            return;
        }
        const QString marker = QDir::tempPath() + QLatin1Char('/') + QLatin1String(mountPrefix);
        QTextStream lines(&mounts);
        for (QString line = lines.readLine(); !line.isNull(); line = lines.readLine()) {
            const QString mountPoint = line.section(QLatin1Char(' '), 1, 1);
            if (!mountPoint.startsWith(marker)) {
                continue;
            }
            const pid_t owner =
                mountPoint.mid(marker.size()).section(QLatin1Char('-'), 0, 0).toInt();
            if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
                const QByteArray point = QFile::encodeName(mountPoint);
                if (::umount2(point.constData(), MNT_DETACH) == 0) {
                    QDir(mountPoint).removeRecursively();
                }
            }
        }
    }

    QTemporaryDir m_folder;
    qint64 m_size;
    bool m_mounted = false;
};

// Skips the calling test where no small disk can be mounted, and fails it where mounting failed.
#define SMALL_DISK_OR_SKIP(disk, sizeBytes)                                                        \
    if (const QString smallDiskReason = SmallDisk::unavailableReason();                            \
        !smallDiskReason.isEmpty()) {                                                              \
        QSKIP(qPrintable(smallDiskReason));                                                        \
    }                                                                                              \
    SmallDisk disk(sizeBytes);                                                                     \
    QVERIFY2(disk.isMounted(), "the small disk could not be mounted")
