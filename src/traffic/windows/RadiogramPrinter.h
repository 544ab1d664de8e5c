#pragma once

#include "shell/Result.h"

#include <QStringList>

class QPrinter;
class QWidget;

// Prints a radiogram's lines in "MS Sans Serif" 14 point (or the nearest font the system has),
// each copy as its own print job. Long lines wrap at the page's edge. Printing to a PDF file
// writes one file per copy: the second and later beside the first, named "<name> (copy N)".
class RadiogramPrinter {
public:
    static Result<> print(QPrinter& printer, const QStringList& lines, int copies);
    // The "&Print" command of the traffic windows: the print dialog, then the copies asked for;
    // a failure is shown.
    static void printWithDialog(QWidget* parent, const QStringList& lines);
    static QString copyFileName(const QString& firstFileName, int copy);

private:
    static Result<> printOnce(QPrinter& printer, const QStringList& lines);
};
