#pragma once

#include "scripts/RtfRunFormat.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

// A document as readable text: one line per paragraph, its alignment, then each run with the
// formatting the script editor keeps. Two documents that show alike describe alike.
inline QString describeDocument(const QTextDocument& document) {
    QString description;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        description += alignment == Qt::AlignHCenter   ? QStringLiteral("center:")
                       : alignment == Qt::AlignRight   ? QStringLiteral("right:")
                       : alignment == Qt::AlignJustify ? QStringLiteral("justify:")
                                                       : QStringLiteral("left:");
        QString previousRun;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const RtfRunFormat run =
                RtfRunFormat::of(fragment.fragment().charFormat(), document.defaultFont());
            const QString runText =
                QStringLiteral("[%1 %2%3%4%5%6%7]")
                    .arg(run.family)
                    .arg(run.pointSize)
                    .arg(run.bold ? QStringLiteral(" b") : QString())
                    .arg(run.italic ? QStringLiteral(" i") : QString())
                    .arg(run.underline ? QStringLiteral(" u") : QString())
                    .arg(run.strikeOut ? QStringLiteral(" s") : QString())
                    .arg(run.color.isValid() ? QLatin1Char(' ') + run.color.name() : QString());
            // Neighbouring fragments that look alike are one run.
            if (runText != previousRun) {
                description += runText;
                previousRun = runText;
            }
            description += fragment.fragment().text();
        }
        description += QLatin1Char('\n');
    }
    return description;
}
