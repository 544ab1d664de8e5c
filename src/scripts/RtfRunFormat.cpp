#include "RtfRunFormat.h"

#include <QBrush>
#include <QStringList>

RtfRunFormat RtfRunFormat::of(const QTextCharFormat& format, const QFont& defaultFont) {
    RtfRunFormat run;
    const QStringList families = format.fontFamilies().toStringList();
    run.family = families.isEmpty() ? defaultFont.family() : families.first();
    run.pointSize = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
    run.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() > QFont::Medium
                                                           : defaultFont.bold();
    run.italic =
        format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont.italic();
    run.underline = format.hasProperty(QTextFormat::TextUnderlineStyle) ||
                            format.hasProperty(QTextFormat::FontUnderline)
                        ? format.fontUnderline()
                        : defaultFont.underline();
    run.strikeOut = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut()
                                                                   : defaultFont.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush) {
        run.color = format.foreground().color();
    }
    return run;
}

QTextCharFormat RtfRunFormat::toCharFormat() const {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikeOut);
    if (color.isValid()) {
        format.setForeground(color);
    }
    return format;
}
