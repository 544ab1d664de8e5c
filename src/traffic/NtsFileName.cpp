#include "NtsFileName.h"

#include "shell/TextUtilities.h"

namespace {
QString safeForFileName(const QString& text) {
    QString kept;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        const bool letterOrDigit = (code >= u'A' && code <= u'Z') ||
                                   (code >= u'a' && code <= u'z') || (code >= u'0' && code <= u'9');
        if (letterOrDigit || code == u'-' || code == u'_') {
            kept += character;
        }
    }
    return kept;
}
} // namespace

namespace NtsFileName {

QString forEntry(const QString& precedence, const QString& number) {
    return safeForFileName(precedence.left(2).toUpper()) + forView(number);
}

QString forView(const QString& number) {
    return safeForFileName(withoutTrailingBlanks(number));
}

} // namespace NtsFileName
