#include "GridHtml.h"

#include "shell/WholeFile.h"

namespace GridHtml {

QString table(const QString& title, const QStringList& captions, const QList<QStringList>& rows) {
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>%1</title>\n</head>\n<body>\n<table border=\"1\">\n")
                       .arg(title.toHtmlEscaped());
    html += QStringLiteral("<tr>");
    for (const QString& caption : captions) {
        html += QStringLiteral("<th>%1</th>").arg(caption.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>\n");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            html += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html;
}

Result<> write(const QString& path, const QString& html) {
    return WholeFile::write(path, html.toUtf8());
}

} // namespace GridHtml
