#include "TextUtilities.h"

#include "Windows1252.h"

#include <QDir>

qint32 WordCount(const QString& text) {
    qint32 words = 0;
    bool inWord = false;
    for (const char byte : Windows1252::encode(text)) {
        const bool wordCharacter = static_cast<unsigned char>(byte) > 32;
        if (wordCharacter && !inWord) {
            ++words;
        }
        inWord = wordCharacter;
    }
    return words;
}

namespace {
bool isSeparator(QChar character) {
    return character == u'/' || character == QDir::separator();
}
} // namespace

QString NetNameOf(const QString& folderPathWithSeparator) {
    QString folder = folderPathWithSeparator;
    if (!folder.isEmpty() && isSeparator(folder.back())) {
        folder.chop(1);
    }
    qsizetype start = folder.size();
    while (start > 0 && !isSeparator(folder.at(start - 1))) {
        --start;
    }
    return folder.mid(start);
}

QString versionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(QUILLRUN_VERSION_MAJOR)
        .arg(QUILLRUN_VERSION_MINOR)
        .arg(QUILLRUN_VERSION_PATCH);
}

QString versionKey() {
    return QStringLiteral("%1%2%3")
        .arg(QUILLRUN_VERSION_MAJOR)
        .arg(QUILLRUN_VERSION_MINOR)
        .arg(QUILLRUN_VERSION_PATCH);
}

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.left(end);
}

QString trimmedUpper(const QString& text) {
    return withoutTrailingBlanks(text).toUpper();
}
