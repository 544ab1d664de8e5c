#include "NtsCheck.h"

#include "shell/TextUtilities.h"
#include "shell/Windows1252.h"

#include <QStringList>

namespace {
// Words as WordCount sees them: runs of bytes above the blank in the file's code page.
QStringList words(const QString& text) {
    QStringList found;
    QByteArray word;
    for (const char byte : Windows1252::encode(text) + ' ') {
        if (static_cast<unsigned char>(byte) > 32) {
            word += byte;
        } else if (!word.isEmpty()) {
            found << Windows1252::decode(word);
            word.clear();
        }
    }
    return found;
}

QString normalised(const QString& check) {
    return words(check).join(QLatin1Char(' ')).toUpper();
}
} // namespace

namespace NtsCheck {

QString counted(const QString& messageText) {
    const QString count = QString::number(WordCount(messageText));
    if (words(messageText).contains(QStringLiteral("ARL"), Qt::CaseInsensitive)) {
        return QStringLiteral("ARL ") + count;
    }
    return count;
}

bool differs(const QString& received, const QString& messageText) {
    const QString given = normalised(received);
    return !given.isEmpty() && given != counted(messageText);
}

QString written(const QString& received, const QString& messageText) {
    if (!differs(received, messageText)) {
        return counted(messageText);
    }
    return normalised(received) + QLatin1Char('/') + counted(messageText);
}

} // namespace NtsCheck
