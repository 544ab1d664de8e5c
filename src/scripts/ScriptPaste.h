#pragma once

#include "shell/Result.h"

#include <QFont>
#include <QString>
#include <QTextDocumentFragment>

// Rich text pasted or dropped into a script, reduced to what a script file holds: faces, sizes,
// bold, italic, underline, strike-through, colours and alignment. Tables become paragraphs;
// images, highlights and links go. It passes through the file's own writer and reader, so the
// screen shows exactly what saving will keep.
namespace ScriptPaste {
Result<QTextDocumentFragment> fromHtml(const QString& html, const QFont& defaultFont);
} // namespace ScriptPaste
