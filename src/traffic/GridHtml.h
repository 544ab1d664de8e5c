#pragma once

#include "shell/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// A grid's rows as an HTML table. Every text is escaped, so what was typed shows as text and
// never becomes markup.
namespace GridHtml {
QString table(const QString& title, const QStringList& captions, const QList<QStringList>& rows);
// Writes the page in UTF-8 beside the file and renames it over it, so a failed write never
// leaves half a page.
Result<> write(const QString& path, const QString& html);
} // namespace GridHtml
