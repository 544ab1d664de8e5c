#include "NtsTextFile.h"

#include "shell/WholeFile.h"
#include "shell/Windows1252.h"

#include <QDir>

namespace {
bool hasWindows1252Byte(char32_t codePoint) {
    if (codePoint > 0xFFFF) {
        return false;
    }
    const QString character(QChar(static_cast<char16_t>(codePoint)));
    return Windows1252::decode(Windows1252::encode(character)) == character;
}
} // namespace

QByteArray NtsTextFile::encode(const QStringList& lines, bool* replacedCharacters) {
    QString text;
    bool replaced = false;
    for (const QString& line : lines) {
        for (const char32_t codePoint : line.toUcs4()) {
            if (hasWindows1252Byte(codePoint)) {
                text += QChar(static_cast<char16_t>(codePoint));
            } else {
                text += QLatin1Char('?');
                replaced = true;
            }
        }
        text += QStringLiteral("\r\n");
    }
    if (replacedCharacters != nullptr) {
        *replacedCharacters = replaced;
    }
    return Windows1252::encode(text);
}

Result<NtsTextFile::Written> NtsTextFile::write(const QString& path, const QStringList& lines) {
    Written written;
    const QByteArray bytes = encode(lines, &written.replacedCharacters);
    if (Result<> saved = WholeFile::write(path, bytes); !saved) {
        return *saved.failure();
    }
    return written;
}

QString NtsTextFile::replacedCharactersWarning(const QString& path) {
    return QStringLiteral("Some characters of this radiogram cannot be written in an NTS text "
                          "file; they were written as \"?\" in %1.")
        .arg(QDir::toNativeSeparators(path));
}
