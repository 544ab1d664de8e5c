#include "RtfReader.h"

#include <QSet>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <algorithm>

namespace {

// Destinations whose content is no text of the document.
const QSet<QByteArrayView>& skippedDestinations() {
    static const QSet<QByteArrayView> words{"stylesheet",
                                            "info",
                                            "pict",
                                            "object",
                                            "header",
                                            "headerl",
                                            "headerr",
                                            "headerf",
                                            "footer",
                                            "footerl",
                                            "footerr",
                                            "footerf",
                                            "footnote",
                                            "listtable",
                                            "revtbl",
                                            "rsidtbl",
                                            "fldinst",
                                            "filetbl",
                                            "themedata",
                                            "datastore",
                                            "xmlnstbl",
                                            "nonshppict",
                                            "pgdsctbl",
                                            "generator",
                                            "listoverridetable",
                                            "colorschememapping",
                                            "latentstyles"};
    return words;
}

// Every way RTF has of asking for an underline; \ulnone and \ul0 end it.
const QSet<QByteArrayView>& underlineWords() {
    static const QSet<QByteArrayView> words{
        "ul",         "uld",       "uldash",     "uldashd", "uldashdd", "uldb",
        "ulhwave",    "ulldash",   "ulth",       "ulthd",   "ulthdash", "ulthdashd",
        "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave"};
    return words;
}

const QHash<QByteArrayView, char16_t>& characterWords() {
    static const QHash<QByteArrayView, char16_t> words{
        {"line", QChar::LineSeparator}, {"tab", u'\t'},         {"cell", u'\t'},
        {"emdash", u'\u2014'},          {"endash", u'\u2013'},  {"bullet", u'\u2022'},
        {"lquote", u'\u2018'},          {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
        {"rdblquote", u'\u201D'},       {"emspace", u'\u2003'}, {"enspace", u'\u2002'},
        {"qmspace", u'\u2005'}};
    return words;
}

bool switchedOn(bool hasParameter, int parameter) {
    return !hasParameter || parameter != 0;
}

} // namespace

Result<> RtfReader::read(QByteArrayView rtf, QTextDocument& document) {
    document.clear();
    RtfReader reader(rtf, document);
    // One edit block: the cursor would otherwise lay out the growing paragraph after every run,
    // which makes a paragraph of many short runs take quadratic time.
    reader.m_cursor.beginEditBlock();
    Result<> result = reader.run();
    reader.m_cursor.endEditBlock();
    return result;
}

RtfReader::RtfReader(QByteArrayView rtf, QTextDocument& document)
    : m_lexer(rtf.trimmed()), m_document(document), m_cursor(&document) {
    m_groups.reserve(16);
}

Result<> RtfReader::run() {
    bool first = true;
    while (!m_finished) {
        Result<RtfToken> next = m_lexer.next();
        if (!next) {
            return *next.failure();
        }
        const RtfToken& token = next.value();
        if (first) {
            Result<RtfToken> word = m_lexer.next();
            if (token.kind != RtfToken::Kind::GroupStart || !word ||
                word.value().kind != RtfToken::Kind::ControlWord || word.value().word != "rtf") {
                return Failure(QStringLiteral("The file is not rich text: it does not begin with "
                                              "{\\rtf."));
            }
            m_groups.append(GroupState{});
            first = false;
            continue;
        }
        if (token.kind == RtfToken::Kind::End) {
            return Failure(QStringLiteral("The rich text ends before all of its groups close."));
        }
        if (Result<> handled = this->token(token); !handled) {
            return handled;
        }
        if (m_runsInParagraph > maximumRunsPerParagraph) {
            return Failure(QStringLiteral("The rich text changes the formatting of one paragraph "
                                          "more than %1 times.")
                               .arg(maximumRunsPerParagraph));
        }
        if (m_runs > maximumRuns) {
            return Failure(QStringLiteral("The rich text holds more than %1 runs of text and "
                                          "paragraphs.")
                               .arg(maximumRuns));
        }
    }
    return {};
}

Result<> RtfReader::token(const RtfToken& token) {
    switch (token.kind) {
    case RtfToken::Kind::GroupStart: {
        if (m_groups.size() >= maximumGroupDepth) {
            return Failure(QStringLiteral("The rich text nests groups more than %1 deep.")
                               .arg(maximumGroupDepth));
        }
        m_fallbackToSkip = 0;
        GroupState inner = m_groups.last();
        inner.starred = false;
        m_groups.append(inner);
        break;
    }
    case RtfToken::Kind::GroupEnd:
        m_fallbackToSkip = 0;
        closeGroup();
        break;
    case RtfToken::Kind::ControlWord:
        if (!skipFallback()) {
            controlWord(token);
        }
        break;
    case RtfToken::Kind::ControlSymbol:
        if (!skipFallback()) {
            controlSymbol(token.symbol);
        }
        break;
    case RtfToken::Kind::HexByte:
        if (!skipFallback()) {
            const char byte = char(token.parameter);
            appendBytes(QByteArrayView(&byte, 1));
        }
        break;
    case RtfToken::Kind::Text: {
        const qsizetype skipped = std::min<qsizetype>(m_fallbackToSkip, token.bytes.size());
        m_fallbackToSkip -= int(skipped);
        appendBytes(token.bytes.sliced(skipped));
        break;
    }
    case RtfToken::Kind::Binary: // only pictures and objects carry binary data
        skipFallback();
        break;
    case RtfToken::Kind::End:
        break;
    }
    return {};
}

bool RtfReader::skipFallback() {
    if (m_fallbackToSkip == 0) {
        return false;
    }
    --m_fallbackToSkip;
    return true;
}

void RtfReader::closeGroup() {
    const GroupState& closing = m_groups.last();
    if (closing.destination == Destination::FontTable) {
        endFontEntry(); // some writers leave out the ';' of a font's own group
    }
    if (m_groups.size() == 1) {
        endParagraph(false);
        m_finished = true;
    }
    m_groups.removeLast();
}

void RtfReader::controlWord(const RtfToken& token) {
    GroupState& group = m_groups.last();
    if (group.destination == Destination::Skip) {
        return;
    }
    const QByteArrayView word = token.word;
    if (word == "fonttbl") {
        group.destination = Destination::FontTable;
    } else if (word == "colortbl") {
        group.destination = Destination::ColorTable;
    } else if (skippedDestinations().contains(word)) {
        group.destination = Destination::Skip;
    } else if (group.starred) {
        // \* marks a destination a reader that does not know it must skip whole.
        group.destination = Destination::Skip;
    } else if (group.destination == Destination::FontTable) {
        if (word == "f") {
            endFontEntry();
            m_fontEntryIndex = token.parameter;
        } else if (word == "u") {
            appendToFontName(QChar(char16_t(token.parameter & 0xFFFF)));
            m_fallbackToSkip = group.fallbackLength;
        } else if (word == "uc") {
            group.fallbackLength = std::max(token.parameter, 0);
        }
    } else if (group.destination == Destination::ColorTable) {
        const int component = std::clamp(token.parameter, 0, 255);
        if (word == "red") {
            m_red = component;
        } else if (word == "green") {
            m_green = component;
        } else if (word == "blue") {
            m_blue = component;
        }
    } else {
        characterWord(word, token.hasParameter, token.parameter);
    }
}

void RtfReader::characterWord(QByteArrayView word, bool hasParameter, int parameter) {
    GroupState& group = m_groups.last();
    RtfRunFormat& run = group.run;
    if (const auto character = characterWords().constFind(word);
        character != characterWords().constEnd()) {
        appendText(QString(QChar(*character)));
    } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
        endParagraph(true);
    } else if (word == "u") {
        // A 16-bit unit, negative above 32767; two of them make a surrogate pair.
        appendText(QString(QChar(char16_t(parameter & 0xFFFF))));
        m_fallbackToSkip = group.fallbackLength;
    } else if (word == "uc") {
        group.fallbackLength = std::max(parameter, 0);
    } else if (word == "plain") {
        run = RtfRunFormat{};
        group.fontIndex = -1;
    } else if (word == "pard") {
        group.alignment = Qt::AlignLeft;
    } else if (word == "ql") {
        group.alignment = Qt::AlignLeft;
    } else if (word == "qc") {
        group.alignment = Qt::AlignHCenter;
    } else if (word == "qr") {
        group.alignment = Qt::AlignRight;
    } else if (word == "qj") {
        group.alignment = Qt::AlignJustify;
    } else if (word == "ansicpg") {
        m_codePage = RtfCodePage::forNumber(parameter);
    } else if (word == "ansi") {
        m_codePage = RtfCodePage::forNumber(RtfCodePage::defaultNumber);
    } else if (word == "pc") {
        m_codePage = RtfCodePage::forNumber(437);
    } else if (word == "pca") {
        m_codePage = RtfCodePage::forNumber(850);
    } else if (word == "deff") {
        m_defaultFont = parameter;
    } else if (word == "f") {
        group.fontIndex = parameter;
    } else if (word == "fs") {
        // Half points; sizes out of any word processor's range are brought into it.
        run.pointSize = hasParameter ? std::clamp(parameter, 2, 3276) / 2.0 : 12.0;
    } else if (word == "b") {
        run.bold = switchedOn(hasParameter, parameter);
    } else if (word == "i") {
        run.italic = switchedOn(hasParameter, parameter);
    } else if (word == "strike" || word == "striked") {
        run.strikeOut = switchedOn(hasParameter, parameter);
    } else if (word == "ulnone") {
        run.underline = false;
    } else if (underlineWords().contains(word)) {
        run.underline = switchedOn(hasParameter, parameter);
    } else if (word == "cf") {
        run.color = parameter > 0 ? m_colors.value(parameter) : QColor();
    }
}

void RtfReader::controlSymbol(char symbol) {
    GroupState& group = m_groups.last();
    if (symbol == '*') {
        group.starred = true;
    } else if (group.destination != Destination::Text) {
        return;
    } else if (symbol == '~') {
        appendText(QString(QChar(QChar::Nbsp)));
    } else if (symbol == '_') {
        appendText(QString(QChar(u'\u2011')));
    } else if (symbol == '\n') {
        endParagraph(true);
    }
}

void RtfReader::appendBytes(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    switch (m_groups.last().destination) {
    case Destination::Text:
        appendText(m_codePage.decode(bytes));
        break;
    case Destination::FontTable:
        for (const QChar character : m_codePage.decode(bytes)) {
            if (character == u';') {
                endFontEntry();
            } else {
                appendToFontName(character);
            }
        }
        break;
    case Destination::ColorTable:
        for (const char byte : bytes) {
            if (byte == ';') {
                endColorEntry();
            }
        }
        break;
    case Destination::Skip:
        break;
    }
}

void RtfReader::appendText(const QString& text) {
    const RtfRunFormat format = currentFormat();
    if (!m_pendingText.isEmpty() && !(format == m_pendingFormat)) {
        flush();
    }
    m_pendingFormat = format;
    for (const QChar character : text) {
        // Control characters and paragraph separators would make blocks or objects of their own.
        const char16_t code = character.unicode();
        if ((code >= 0x20 || code == u'\t') && code != QChar::ParagraphSeparator &&
            code != QChar::ObjectReplacementCharacter) {
            m_pendingText.append(character);
        }
    }
}

void RtfReader::appendToFontName(QChar character) {
    // A face name has no control characters, and a tab or line end in one could not be written.
    if (character.unicode() >= 0x20) {
        m_fontEntryName.append(character);
    }
}

void RtfReader::endFontEntry() {
    const QString name = m_fontEntryName.trimmed();
    if (!name.isEmpty()) {
        m_fonts.insert(m_fontEntryIndex, name);
    }
    m_fontEntryName.clear();
}

void RtfReader::endColorEntry() {
    const bool automatic = m_red < 0 && m_green < 0 && m_blue < 0;
    m_colors.append(automatic
                        ? QColor()
                        : QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    m_red = m_green = m_blue = -1;
}

RtfRunFormat RtfReader::currentFormat() const {
    const GroupState& group = m_groups.last();
    RtfRunFormat format = group.run;
    const QString fallback = m_fonts.value(m_defaultFont, m_document.defaultFont().family());
    format.family = m_fonts.value(group.fontIndex < 0 ? m_defaultFont : group.fontIndex, fallback);
    return format;
}

void RtfReader::flush() {
    if (!m_pendingText.isEmpty()) {
        m_cursor.insertText(m_pendingText, m_pendingFormat.toCharFormat());
        m_pendingText.clear();
        ++m_runs;
        ++m_runsInParagraph;
    }
}

void RtfReader::endParagraph(bool startAnother) {
    flush();
    QTextBlockFormat block = m_cursor.blockFormat();
    block.setAlignment(m_groups.last().alignment);
    m_cursor.setBlockFormat(block);
    m_cursor.setBlockCharFormat(currentFormat().toCharFormat());
    if (startAnother) {
        m_cursor.insertBlock();
        ++m_runs;
    }
    m_runsInParagraph = 0;
}
