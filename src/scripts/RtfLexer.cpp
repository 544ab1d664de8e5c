#include "RtfLexer.h"

#include <QString>
#include <algorithm>
#include <limits>

namespace {
bool isLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}
bool isDigit(char character) {
    return character >= '0' && character <= '9';
}
int hexValue(char character) {
    if (isDigit(character)) {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}
Failure truncated() {
    return Failure(QStringLiteral("The rich text ends in the middle of a control word."));
}
} // namespace

Result<RtfToken> RtfLexer::next() {
    while (m_position < m_input.size()) {
        const char character = m_input[m_position];
        if (character == '\r' || character == '\n') {
            ++m_position;
            continue;
        }
        if (character == '{' || character == '}') {
            ++m_position;
            RtfToken token;
            token.kind = character == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd;
            return token;
        }
        if (character == '\\') {
            return controlSequence();
        }
        return text();
    }
    return RtfToken{};
}

Result<RtfToken> RtfLexer::controlSequence() {
    ++m_position; // the backslash
    if (m_position >= m_input.size()) {
        return truncated();
    }
    const char character = m_input[m_position];
    if (isLetter(character)) {
        return controlWord();
    }
    ++m_position;
    RtfToken token;
    if (character == '\'') {
        if (m_position + 2 > m_input.size()) {
            return truncated();
        }
        const int high = hexValue(m_input[m_position]);
        const int low = hexValue(m_input[m_position + 1]);
        if (high < 0 || low < 0) {
            return Failure(
                QStringLiteral("The rich text has a \\' escape without two hex digits."));
        }
        m_position += 2;
        token.kind = RtfToken::Kind::HexByte;
        token.parameter = high * 16 + low;
        return token;
    }
    if (character == '\\' || character == '{' || character == '}') {
        token.kind = RtfToken::Kind::Text;
        token.bytes = m_input.sliced(m_position - 1, 1);
        return token;
    }
    token.kind = RtfToken::Kind::ControlSymbol;
    // A backslash before a line end is a paragraph mark.
    token.symbol = character == '\r' || character == '\n' ? '\n' : character;
    return token;
}

Result<RtfToken> RtfLexer::controlWord() {
    const qsizetype start = m_position;
    while (m_position < m_input.size() && isLetter(m_input[m_position])) {
        if (m_position - start >= maximumWordLength) {
            return Failure(
                QStringLiteral("The rich text has a control word longer than %1 letters.")
                    .arg(maximumWordLength));
        }
        ++m_position;
    }
    RtfToken token;
    token.kind = RtfToken::Kind::ControlWord;
    token.word = m_input.sliced(start, m_position - start);
    const bool negative = m_position < m_input.size() && m_input[m_position] == '-';
    const qsizetype digitsStart = m_position + (negative ? 1 : 0);
    qsizetype digitsEnd = digitsStart;
    qint64 value = 0;
    while (digitsEnd < m_input.size() && isDigit(m_input[digitsEnd])) {
        if (digitsEnd - digitsStart >= maximumParameterDigits) {
            return Failure(QStringLiteral("The rich text has a number longer than %1 digits.")
                               .arg(maximumParameterDigits));
        }
        value = value * 10 + (m_input[digitsEnd] - '0');
        ++digitsEnd;
    }
    if (digitsEnd > digitsStart) {
        token.hasParameter = true;
        value = std::clamp<qint64>(negative ? -value : value, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max());
        token.parameter = int(value);
        m_position = digitsEnd;
    }
    if (m_position < m_input.size() && m_input[m_position] == ' ') {
        ++m_position; // the delimiter belongs to the word
    }
    if (token.word == "bin" && token.hasParameter) {
        if (token.parameter < 0 || token.parameter > m_input.size() - m_position) {
            return Failure(QStringLiteral("The rich text ends inside binary data."));
        }
        token.kind = RtfToken::Kind::Binary;
        token.bytes = m_input.sliced(m_position, token.parameter);
        m_position += token.parameter;
    }
    return token;
}

RtfToken RtfLexer::text() {
    const qsizetype start = m_position;
    while (m_position < m_input.size()) {
        const char character = m_input[m_position];
        if (character == '\\' || character == '{' || character == '}' || character == '\r' ||
            character == '\n') {
            break;
        }
        ++m_position;
    }
    RtfToken token;
    token.kind = RtfToken::Kind::Text;
    token.bytes = m_input.sliced(start, m_position - start);
    return token;
}
