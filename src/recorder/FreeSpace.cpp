#include "FreeSpace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cmath>

std::optional<double> FreeSpace::fractionFor(const QString& path) {
    const QStorageInfo storage(path.isEmpty() ? QDir::currentPath()
                                              : QFileInfo(path).absolutePath());
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() <= 0)
        return std::nullopt;
    return static_cast<double>(storage.bytesFree()) / static_cast<double>(storage.bytesTotal());
}

QString FreeSpace::reportText(const QString& outputPath, quint32 bytesPerSecond,
                              std::optional<double> fraction) {
    if (outputPath.size() > 2 && bytesPerSecond > 0) {
        const QStorageInfo storage(QFileInfo(outputPath).absolutePath());
        if (storage.isValid() && storage.bytesAvailable() >= 0)
            return hoursText(storage.bytesAvailable(), bytesPerSecond);
    }
    return fraction ? percentText(*fraction) : QStringLiteral("Unknown");
}

QString FreeSpace::hoursText(qint64 freeBytes, quint32 bytesPerSecond) {
    const double hours = static_cast<double>(freeBytes) / (bytesPerSecond * 3600.0);
    const int wholeHours = static_cast<int>(hours);
    // Rounded, so 59.5 minutes and more shows as 60.
    const int minutes = static_cast<int>(std::lround((hours - wholeHours) * 60.0));
    return QString::asprintf("%d Hrs %02d Min", wholeHours, minutes);
}

QString FreeSpace::percentText(double fraction) {
    return QString::asprintf("%02.1f Percent", fraction * 100.0);
}
