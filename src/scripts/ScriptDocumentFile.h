#pragma once

#include "shell/Result.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>

// Script documents on disk. They are always saved as RTF, whatever the name; they are loaded as
// RTF or, when the operator asks for a text file, as plain text with any markup shown literally.
namespace ScriptDocumentFile {

enum class Kind { RichText, PlainText };

// Largest file a script may be: scripts are a few pages, and this keeps a wrong pick (a disk
// image, a video) from filling memory.
inline constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

// File dialog filters, in the order the dialogs list them.
QStringList openFilters();
QStringList saveFilters();
inline const QString defaultSuffix = QStringLiteral("qls");
// How a file picked under the open filter at this index (from 1) is loaded: the text and
// all-files entries read plain text, the others rich text.
Kind kindForOpenFilter(int filterIndex);
// The question Save asks before it writes over a file.
QString replaceQuestion(const QString& path);

// The file as a new document, for the editor to take whole: building it apart from the shown
// document costs no second copy, and the shown one stays as it was when loading fails.
Result<std::unique_ptr<QTextDocument>> load(const QString& path, Kind kind,
                                            const QFont& defaultFont);
// Writes the document as RTF to a scratch file that replaces the file only once it is complete.
Result<> save(const QString& path, const QTextDocument& document);

} // namespace ScriptDocumentFile
