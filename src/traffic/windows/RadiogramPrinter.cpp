#include "RadiogramPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
Result<> RadiogramPrinter::print(QPrinter& printer, const QStringList& lines, int copies) {
    const QString firstFile = printer.outputFileName();
    printer.setCopyCount(1);
    for (int copy = 1; copy <= copies; ++copy) {
        if (!firstFile.isEmpty()) {
            printer.setOutputFileName(copyFileName(firstFile, copy));
        }
        Result<> printed = printOnce(printer, lines);
        if (!printed) {
            printer.setOutputFileName(firstFile);
            return printed;
        }
    }
    printer.setOutputFileName(firstFile);
    return Result<>::success();
}

void RadiogramPrinter::printWithDialog(QWidget* parent, const QStringList& lines) {
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const Result<> printed = print(printer, lines, std::max(1, printer.copyCount()));
    if (!printed) {
        QMessageBox::warning(parent, QStringLiteral("Print"), printed.errorMessage());
    }
}

QString RadiogramPrinter::copyFileName(const QString& firstFileName, int copy) {
    if (copy <= 1) {
        return firstFileName;
    }
    const QFileInfo first(firstFileName);
    const QString suffix = first.suffix().isEmpty() ? QString() : QLatin1Char('.') + first.suffix();
    return first.dir().filePath(
        QStringLiteral("%1 (copy %2)%3").arg(first.completeBaseName()).arg(copy).arg(suffix));
}

Result<> RadiogramPrinter::printOnce(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Failure(QStringLiteral("The printer %1 could not start printing.")
                           .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                : printer.printerName()));
    }
    const QFont font(QStringLiteral("MS Sans Serif"), 14);
    painter.setFont(font);
    const QRect area = painter.viewport();
    qreal top = 0;
    int page = 0; // the page being printed
    for (const QString& line : lines) {
        // Each line of the radiogram is laid out in printed lines as wide as the page; a long
        // one may run onto the next page.
        QTextLayout layout(line, font, &printer);
        QList<int> pageOfLine;
        int pageLaidOut = page;
        layout.beginLayout();
        for (QTextLine printed = layout.createLine(); printed.isValid();
             printed = layout.createLine()) {
            printed.setLineWidth(area.width());
            if (top + printed.height() > area.height() && top > 0) {
                ++pageLaidOut;
                top = 0;
            }
            printed.setPosition(QPointF(0, top));
            pageOfLine << pageLaidOut;
            top += printed.height();
        }
        layout.endLayout();
        for (int index = 0; index < layout.lineCount(); ++index) {
            for (; page < pageOfLine.at(index); ++page) {
                if (!printer.newPage()) {
                    painter.end();
                    return Failure(QStringLiteral("The printer could not start a new page."));
                }
            }
            layout.lineAt(index).draw(&painter, QPointF(0, 0));
        }
    }
    if (!painter.end()) {
        return Failure(QStringLiteral("The printer could not finish the radiogram."));
    }
    return Result<>::success();
}
