#include "HtmlText.h"

#include "shell/Windows1252.h"

namespace {
bool windows1252Holds(QChar character) {
    const char16_t code = character.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return true;
    }
    return Windows1252::encode(QString(character)) != QByteArrayLiteral("?");
}
} // namespace

namespace HtmlText {

QString escaped(const QString& text) {
    QString safe;
    safe.reserve(text.size() + text.size() / 8);
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        switch (character.unicode()) {
        case u'&':
            safe += QLatin1String("&amp;");
            continue;
        case u'<':
            safe += QLatin1String("&lt;");
            continue;
        case u'>':
            safe += QLatin1String("&gt;");
            continue;
        case u'"':
            safe += QLatin1String("&quot;");
            continue;
        case u'\'':
            safe += QLatin1String("&#39;");
            continue;
        default:
            break;
        }
        if (windows1252Holds(character)) {
            safe += character;
            continue;
        }
        char32_t codePoint = character.unicode();
        if (character.isHighSurrogate() && index + 1 < text.size() &&
            text.at(index + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(character, text.at(++index));
        }
        safe += QStringLiteral("&#%1;").arg(static_cast<uint>(codePoint));
    }
    return safe;
}

} // namespace HtmlText
