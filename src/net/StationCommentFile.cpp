#include "StationCommentFile.h"

#include "NetTimeText.h"
#include "shell/FixedRecordFile.h"
#include "shell/TextUtilities.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int stampWidth = 30;
} // namespace

StationCommentFile::StationCommentFile(const QString& netFolder, const QString& callsign)
    : m_path(QDir(netFolder).filePath(fileNameFor(callsign))) {
}

QString StationCommentFile::fileNameFor(const QString& callsign) {
    QString name = withoutTrailingBlanks(callsign).toUpper();
    for (QChar& character : name) {
        const char16_t code = character.unicode();
        const bool kept = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
                          (code >= '0' && code <= '9');
        if (!kept) {
            character = QLatin1Char('-');
        }
    }
    return name + QStringLiteral(".cmt");
}

QString StationCommentFile::read() const {
    const FixedRecordFile file(m_path, recordLength);
    // Unwritable, the new file would have held only its mark; the caller's save names the cause.
    if (!QFileInfo::exists(m_path) && !file.writeText(1, recordLength, QStringLiteral("."))) {
        return QStringLiteral(".");
    }
    return file.readText(1, recordLength).value_or(QString());
}

Result<> StationCommentFile::write(const QString& text) const {
    return FixedRecordFile(m_path, recordLength)
        .writeText(1, recordLength, withoutTrailingBlanks(text));
}

QString StationCommentFile::stamp(bool useUtc, const QDateTime& utcNow, const QDateTime& localNow) {
    if (useUtc) {
        const QDateTime utc = utcNow.toUTC();
        return utc.toString(QStringLiteral("MM/dd/yyyy - HH:mm:ss")) + QStringLiteral("(UTC)");
    }
    return (NetTimeText::shortDate(localNow.date()) + QStringLiteral(" -") +
            NetTimeText::timeOfDay(localNow.time()) + QStringLiteral("(LOCAL)"))
        .left(stampWidth);
}

QString StationCommentFile::openingText(const QString& savedText, const QString& stamp) {
    return withoutTrailingBlanks(savedText) + QStringLiteral("\r\n") +
           withoutTrailingBlanks(stamp) + QStringLiteral(": ");
}
