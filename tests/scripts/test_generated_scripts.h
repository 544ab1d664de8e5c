#pragma once

#include "scripts/RtfRunFormat.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

// Large script documents made with a fixed seed, as an operator could make them in the editor.
namespace GeneratedScripts {

inline std::unique_ptr<QTextDocument> emptyDocument() {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    document->setUndoRedoEnabled(false);
    return document;
}

inline QString callSign(int number) {
    return QStringLiteral("W%1%2%3")
        .arg(number % 10)
        .arg(QChar(u'A' + number / 10 % 26))
        .arg(QChar(u'A' + number / 260 % 26));
}

// A roster: paragraphs of bold call signs with plain text between them.
inline std::unique_ptr<QTextDocument> roster(int paragraphs, int callSignsPerParagraph) {
    auto document = emptyDocument();
    QTextCursor cursor(document.get());
    RtfRunFormat plain{QStringLiteral("DejaVu Sans"), 12, false, false, false, false, QColor()};
    RtfRunFormat bold = plain;
    bold.bold = true;
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        if (paragraph > 0) {
            cursor.insertBlock();
        }
        for (int index = 0; index < callSignsPerParagraph; ++index) {
            cursor.insertText(callSign(paragraph * callSignsPerParagraph + index),
                              bold.toCharFormat());
            cursor.insertText(QStringLiteral(" checked in, "), plain.toCharFormat());
        }
    }
    return document;
}

// Every attribute the file holds, in random mixtures: faces (one beyond ASCII), half-point
// sizes, the four styles, colours and the automatic colour, the four alignments, RTF's own
// characters, tabs, line breaks, no-break spaces, text beyond ASCII and beyond 16 bits, empty
// paragraphs. Each paragraph has up to runsPerParagraph runs of up to runLength characters.
inline std::unique_ptr<QTextDocument> mixture(quint32 seed, int paragraphs, int runsPerParagraph,
                                              int runLength) {
    static const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                      QStringLiteral("DejaVu Sans Mono"),
                                      QString::fromUtf8("Schrift Ünïcödé 日本")};
    static const QList<double> sizes{1, 6, 8.5, 10, 12, 13.5, 18, 72, 400, 1638};
    static const QList<Qt::Alignment> alignments{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                 Qt::AlignJustify};
    static const QStringList pieces{QStringLiteral("net "),
                                    QStringLiteral("W1AW "),
                                    QStringLiteral("\\{braces}\\ "),
                                    QStringLiteral("\t"),
                                    QString(QChar::LineSeparator),
                                    QString(QChar::Nbsp),
                                    QString::fromUtf8("café “net” — € "),
                                    QString::fromUtf8("Пр日本 "),
                                    QString::fromUtf8("📡 "),
                                    QStringLiteral("  spaced  "),
                                    QStringLiteral("0123 ")};
    QRandomGenerator random(seed);
    auto document = emptyDocument();
    QTextCursor cursor(document.get());
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        if (paragraph > 0) {
            cursor.insertBlock();
        }
        QTextBlockFormat block;
        block.setAlignment(alignments.at(random.bounded(int(alignments.size()))));
        cursor.setBlockFormat(block);
        const bool empty = paragraphs > 1 && random.bounded(10) == 0;
        const int runs = empty             ? 0
                         : paragraphs == 1 ? runsPerParagraph
                                           : 1 + random.bounded(runsPerParagraph);
        for (int run = 0; run < runs; ++run) {
            RtfRunFormat format;
            format.family = families.at(random.bounded(int(families.size())));
            format.pointSize = sizes.at(random.bounded(int(sizes.size())));
            format.bold = random.bounded(2) == 1;
            format.italic = random.bounded(2) == 1;
            format.underline = random.bounded(2) == 1;
            format.strikeOut = random.bounded(2) == 1;
            if (random.bounded(3) != 0) {
                format.color = QColor::fromRgb(random.bounded(0x1000000u));
            }
            QString text;
            const int length = 1 + random.bounded(runLength);
            while (text.size() < length) {
                text += pieces.at(random.bounded(int(pieces.size())));
            }
            cursor.insertText(text, format.toCharFormat());
        }
    }
    return document;
}

} // namespace GeneratedScripts
