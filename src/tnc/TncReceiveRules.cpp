#include "TncReceiveRules.h"

#include "shell/Windows1252.h"

#include <QChar>

namespace {
constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kDelete = 0x7F;

void appendVisibly(QString& text, QChar character) {
    const char16_t unit = character.unicode();
    if (unit == kCarriageReturn) {
        text.append(QLatin1Char('\n'));
    } else if (unit == kTab) {
        text.append(character);
    } else if (unit < 0x20) {
        text.append(QLatin1Char('^'));
        text.append(QChar(unit + 0x40));
    } else if (unit == kDelete) {
        text.append(QLatin1String("^?"));
    } else if (character.category() == QChar::Other_Control) {
        // The Windows-1252 bytes that stand for no character.
        text.append(QChar(QChar::ReplacementCharacter));
    } else {
        text.append(character);
    }
}
} // namespace

namespace TncReceiveRules {

TncPaneEdit edit(qsizetype paneLength, const QByteArray& received) {
    TncPaneEdit result;
    if (paneLength > paneLimit) {
        result.droppedFromStart = paneTrim;
        paneLength -= paneTrim;
    }
    // A backspace takes back the character before it; with none received before it, it erases
    // the pane's last character, and does nothing in an empty pane.
    QString kept;
    kept.reserve(received.size());
    for (const QChar character : Windows1252::decode(received)) {
        if (character.unicode() != kBackspace) {
            kept.append(character);
        } else if (!kept.isEmpty()) {
            kept.chop(1);
        } else if (result.erasedFromEnd < paneLength) {
            ++result.erasedFromEnd;
        }
    }
    result.appended.reserve(kept.size());
    for (const QChar character : kept) {
        if (character.unicode() != kLineFeed) {
            appendVisibly(result.appended, character);
        }
    }
    return result;
}

} // namespace TncReceiveRules
