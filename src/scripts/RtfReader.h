#pragma once

#include "RtfCodePage.h"
#include "RtfLexer.h"
#include "RtfRunFormat.h"
#include "shell/Result.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QTextCursor>

class QTextDocument;

// Reads RTF 1.x into a document: fonts and the font table, sizes, bold, italic, underline,
// strike-through, colours and the colour table, paragraphs and their alignment, tabs and line
// breaks, \'hh in the code page \ansicpg names and \uN escapes with their fallbacks skipped as \ucN
// says. Tables, pictures, objects, headers, footers, style sheets and destinations marked \* are
// skipped. Works on bytes alone, so it serves any outside input: malformed RTF gives a failure in
// words, never a crash, and the time taken grows in proportion to the input.
class RtfReader {
public:
    // Groups nested deeper than this are refused.
    static constexpr int maximumGroupDepth = 512;
    // Limits against hostile files, far above what a script holds (a roster of a hundred bold
    // call signs is 200 runs; a script of a hundred pages a few thousand); script files are never
    // written beyond them. Laying out a paragraph takes time that grows with the square of its
    // runs (5,000 take half a second, 100,000 three minutes), and each run and paragraph costs
    // memory.
    static constexpr int maximumRunsPerParagraph = 5'000;
    static constexpr int maximumRuns = 200'000; // runs and paragraphs of the whole document

    // Replaces the document's contents with the RTF. On failure the document holds whatever was
    // read before the fault: read into a scratch document when the old text must survive.
    static Result<> read(QByteArrayView rtf, QTextDocument& document);

private:
    enum class Destination { Text, FontTable, ColorTable, Skip };
    // What a group inherits from the group around it and loses at its end.
    struct GroupState {
        Destination destination = Destination::Text;
        RtfRunFormat run;
        int fontIndex = -1; // -1: the default font \deff names
        Qt::Alignment alignment = Qt::AlignLeft;
        int fallbackLength = 1; // \uc
        bool starred = false;   // \* opened this group
    };

    RtfReader(QByteArrayView rtf, QTextDocument& document);
    Result<> run();
    Result<> token(const RtfToken& token);
    void controlWord(const RtfToken& token);
    void characterWord(QByteArrayView word, bool hasParameter, int parameter);
    void controlSymbol(char symbol);
    void appendBytes(QByteArrayView bytes);
    void appendText(const QString& text);
    bool skipFallback();
    void closeGroup();
    void appendToFontName(QChar character);
    void endFontEntry();
    void endColorEntry();
    RtfRunFormat currentFormat() const;
    void flush();
    void endParagraph(bool startAnother);

    RtfLexer m_lexer;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    QList<GroupState> m_groups;
    bool m_finished = false;
    int m_fallbackToSkip = 0;
    int m_runs = 0;
    int m_runsInParagraph = 0;

    RtfCodePage m_codePage = RtfCodePage::forNumber(RtfCodePage::defaultNumber);
    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontEntryIndex = 0;
    QString m_fontEntryName;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;

    QString m_pendingText;
    RtfRunFormat m_pendingFormat;
};
