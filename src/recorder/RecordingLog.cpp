#include "RecordingLog.h"

#include "OpenFileLink.h"

#include <QDir>

QString RecordingLog::pathFor(const QString& wavPath) {
    // The compressed containers' suffixes are longer than three letters.
    for (const QLatin1String suffix : {QLatin1String(".flac"), QLatin1String(".opus")})
        if (wavPath.endsWith(suffix, Qt::CaseInsensitive))
            return wavPath.chopped(suffix.size()) + QStringLiteral(".LOG");
    return wavPath.chopped(std::min<qsizetype>(4, wavPath.size())) + QStringLiteral(".LOG");
}

bool RecordingLog::sharesPathWithLog(const QString& wavPath) {
    return wavPath.endsWith(QStringLiteral(".LOG"), Qt::CaseInsensitive);
}

QString RecordingLog::headerText() {
    return QStringLiteral("Date          Time         Duration     Relative Time\r\n") +
           QString(48, QLatin1Char('-')) + QStringLiteral("\r\n");
}

QString RecordingLog::lineFor(const Transmission& transmission) {
    const QDate date = transmission.startTime.date();
    const QTime time = transmission.startTime.time();
    const double seconds = static_cast<double>(transmission.frames) / transmission.samplesPerSecond;
    const qint64 position = transmission.startPosition / transmission.samplesPerSecond;
    const int hours = static_cast<int>(position / 3600 % 60);
    const int minutes = static_cast<int>(position / 60 % 60);
    const int secondsPart = static_cast<int>(position % 60);
    return QString::asprintf("%04d/%02d/%02d,   %02d:%02d:%02d,    %08.1f,    %02d:%02d:%02d\r\n",
                             date.year(), date.month(), date.day(), time.hour(), time.minute(),
                             time.second(), seconds, hours, minutes, secondsPart);
}

QString RecordingLog::noteFor(const QDateTime& time, const QString& text) {
    const QDate date = time.date();
    const QTime clock = time.time();
    return QString::asprintf("%04d/%02d/%02d,   %02d:%02d:%02d,    ", date.year(), date.month(),
                             date.day(), clock.hour(), clock.minute(), clock.second()) +
           text + QStringLiteral("\r\n");
}

RecordingLog::RecordingLog(LogWriteErrorHandler* errorHandler) : errorHandler(errorHandler) {
}

Outcome RecordingLog::start(const QString& path, ExistingFile existing) {
    close();
    file.setFileName(path);
    const QIODevice::OpenMode creation =
        existing == ExistingFile::Replace ? QIODevice::Truncate : QIODevice::NewOnly;
    file.open(QIODevice::WriteOnly | creation | QIODevice::Unbuffered);
    return writeText(headerText());
}

Outcome RecordingLog::add(const QString& line) {
    return writeText(line);
}

bool RecordingLog::isIntact() const {
    return OpenFileLink::isIntact(file);
}

Outcome RecordingLog::restore() {
    return OpenFileLink::restore(file);
}

void RecordingLog::close() {
    if (file.isOpen())
        file.close();
}

Outcome RecordingLog::writeText(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    // A full disk may take part of a line; Retry writes only the rest, so no line is doubled.
    qint64 written = 0;
    for (;;) {
        while (file.isOpen() && written < bytes.size()) {
            const qint64 part = file.write(bytes.constData() + written, bytes.size() - written);
            if (part <= 0)
                break;
            written += part;
        }
        if (written == bytes.size())
            return Outcome::success();
        const QString message =
            QStringLiteral("Can't write log file %1: %2")
                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        const auto answer =
            errorHandler ? errorHandler->logWriteFailed(message) : LogWriteErrorHandler::Ignore;
        if (answer == LogWriteErrorHandler::Abort)
            return Outcome::failure(message);
        if (answer == LogWriteErrorHandler::Ignore)
            return Outcome::success();
        if (!file.isOpen())
            file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }
}
