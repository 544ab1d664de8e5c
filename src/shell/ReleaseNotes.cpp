#include "ReleaseNotes.h"

#include "FixedRecordFile.h"

#include <QDir>

namespace {
constexpr qint16 kShownFlag = -1;

FixedRecordFile notesFile(const QString& dataFolder) {
    return FixedRecordFile(QDir(dataFolder).filePath(QStringLiteral("changes.txt")),
                           ReleaseNotes::kTextLength);
}
} // namespace

ReleaseNotes::ReleaseNotes(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {
}

QString ReleaseNotes::text() const {
    QString notes = notesFile(m_dataFolder).readText(1, kTextLength).value_or(QString());
    return notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Result<> ReleaseNotes::saveText(const QString& text) const {
    QString notes = text;
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    notes.replace(u'\n', QStringLiteral("\r\n"));
    while (!notes.isEmpty() && notes.back() == u' ') {
        notes.chop(1);
    }
    return notesFile(m_dataFolder).writeText(1, kTextLength, notes);
}

bool ReleaseNotes::wasShown(const QString& versionKey) const {
    return FixedRecordFile(flagFilePath(versionKey)).readInt16(1) == kShownFlag;
}

Result<> ReleaseNotes::markShown(const QString& versionKey) const {
    return FixedRecordFile(flagFilePath(versionKey)).writeInt16(1, kShownFlag);
}

QString ReleaseNotes::flagFilePath(const QString& versionKey) const {
    return QDir(m_dataFolder).filePath(versionKey + QStringLiteral(".inf"));
}
