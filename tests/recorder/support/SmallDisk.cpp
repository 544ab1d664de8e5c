#include "SmallDisk.h"

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

SmallDisk::SmallDisk(qint64 bytes) {
#ifdef Q_OS_LINUX
    const QByteArray options = "size=" + QByteArray::number(bytes);
    mounted = folder.isValid() && ::mount("tmpfs", folder.path().toLocal8Bit().constData(), "tmpfs",
                                          0, options.constData()) == 0;
#else
    Q_UNUSED(bytes);
#endif
}

SmallDisk::~SmallDisk() {
#ifdef Q_OS_LINUX
    if (mounted)
        ::umount2(folder.path().toLocal8Bit().constData(), MNT_DETACH);
#endif
}
