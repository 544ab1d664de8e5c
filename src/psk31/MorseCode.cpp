#include "MorseCode.h"

#include <QHash>

namespace {

const QHash<char, const char*>& signs() {
    static const QHash<char, const char*> table = {
        {'A', ".-"},     {'B', "-..."},  {'C', "-.-."},   {'D', "-.."},    {'E', "."},
        {'F', "..-."},   {'G', "--."},   {'H', "...."},   {'I', ".."},     {'J', ".---"},
        {'K', "-.-"},    {'L', ".-.."},  {'M', "--"},     {'N', "-."},     {'O', "---"},
        {'P', ".--."},   {'Q', "--.-"},  {'R', ".-."},    {'S', "..."},    {'T', "-"},
        {'U', "..-"},    {'V', "...-"},  {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
        {'Z', "--.."},   {'0', "-----"}, {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
        {'4', "....-"},  {'5', "....."}, {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
        {'9', "----."},  {'/', "-..-."}, {'?', "..--.."}, {'.', ".-.-.-"}, {',', "--..--"},
        {'-', "-....-"}, {'=', "-...-"}};
    return table;
}

void append(std::vector<bool>& timeline, bool keyDown, int units) {
    timeline.insert(timeline.end(), static_cast<std::size_t>(units), keyDown);
}

} // namespace

std::vector<bool> MorseCode::timeline(const QByteArray& text) {
    std::vector<bool> result;
    bool letterBefore = false;
    for (const char character : text.toUpper()) {
        if (character == ' ') {
            append(result, false, 7);
            letterBefore = false;
            continue;
        }
        const char* sign = signs().value(character, nullptr);
        if (sign == nullptr)
            continue;
        if (letterBefore)
            append(result, false, 3);
        for (const char* element = sign; *element != '\0'; ++element) {
            if (element != sign)
                append(result, false, 1);
            append(result, true, *element == '-' ? 3 : 1);
        }
        letterBefore = true;
    }
    return result;
}
