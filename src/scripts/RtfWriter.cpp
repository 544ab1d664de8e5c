#include "RtfWriter.h"

#include "RtfRunFormat.h"
#include "RtfTables.h"
#include "shell/Windows1252.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace {

// One character as RTF: the three special characters escaped, everything beyond ASCII as a
// Unicode escape.
void appendCharacter(QByteArray& out, QChar character) {
    const char16_t code = character.unicode();
    if (code == u'\\' || code == u'{' || code == u'}') {
        out.append('\\').append(char(code));
    } else if (code < 0x80) {
        out.append(char(code));
    } else {
        // \u takes a signed 16-bit number; one UTF-16 unit per escape keeps surrogate pairs.
        // The fallback is the Windows-1252 byte (or '?') as \'hh: readers that count a
        // literal fallback character differently still skip exactly one escape.
        const char fallback = Windows1252::encode(QString(character)).at(0);
        out.append("\\u").append(QByteArray::number(qint16(code)));
        out.append("\\'").append(QByteArray::number(uchar(fallback), 16).rightJustified(2, '0'));
    }
}

// Text of the document: tab, line break and no-break space as their control words; control
// characters and embedded objects have no place in the file.
void appendText(QByteArray& out, const QString& text) {
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'\t') {
            out.append("\\tab ");
        } else if (code == QChar::LineSeparator) {
            out.append("\\line ");
        } else if (code == QChar::Nbsp) {
            out.append("\\~");
        } else if (code != QChar::ObjectReplacementCharacter && code >= 0x20) {
            appendCharacter(out, character);
        }
    }
}

// A face name in the font table, where ';' ends the entry and control words are not text.
void appendFontName(QByteArray& out, const QString& family) {
    for (const QChar character : family) {
        if (character.unicode() >= 0x20 && character != u';') {
            appendCharacter(out, character);
        }
    }
}

QByteArray header(const RtfTables& tables) {
    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl");
    for (qsizetype index = 0; index < tables.fonts().size(); ++index) {
        out.append("{\\f").append(QByteArray::number(index)).append("\\fnil\\fcharset0 ");
        appendFontName(out, tables.fonts().at(index));
        out.append(";}");
    }
    out.append("}\r\n{\\colortbl ;");
    for (const QRgb rgb : tables.colors()) {
        out.append("\\red").append(QByteArray::number(qRed(rgb)));
        out.append("\\green").append(QByteArray::number(qGreen(rgb)));
        out.append("\\blue").append(QByteArray::number(qBlue(rgb))).append(';');
    }
    out.append("}\r\n");
    return out;
}

QByteArray alignmentWord(Qt::Alignment alignment) {
    switch ((alignment & Qt::AlignHorizontal_Mask).toInt()) {
    case Qt::AlignHCenter:
        return "\\qc";
    case Qt::AlignRight:
        return "\\qr";
    case Qt::AlignJustify:
        return "\\qj";
    default:
        return "\\ql";
    }
}

void appendRun(QByteArray& out, RtfTables& tables, const RtfRunFormat& run) {
    out.append("\\plain\\f").append(QByteArray::number(tables.fontIndex(run.family)));
    out.append("\\fs").append(QByteArray::number(std::lround(run.pointSize * 2)));
    if (run.bold) {
        out.append("\\b");
    }
    if (run.italic) {
        out.append("\\i");
    }
    if (run.underline) {
        out.append("\\ul");
    }
    if (run.strikeOut) {
        out.append("\\strike");
    }
    out.append("\\cf").append(QByteArray::number(tables.colorIndex(run.color))).append(' ');
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    RtfTables tables;
    // The default face is font 0, the one \deff names.
    tables.fontIndex(document.defaultFont().family());
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            body.append("\\par\r\n");
        }
        body.append("\\pard").append(alignmentWord(block.blockFormat().alignment()));
        if (block.length() == 1) {
            // An empty paragraph still carries its font, so its height survives.
            appendRun(body, tables, RtfRunFormat::of(block.charFormat(), document.defaultFont()));
        }
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            appendRun(body, tables, RtfRunFormat::of(piece.charFormat(), document.defaultFont()));
            appendText(body, piece.text());
        }
    }
    return header(tables) + body + "}\r\n";
}
