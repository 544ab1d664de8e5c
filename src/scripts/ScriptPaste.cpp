#include "ScriptPaste.h"

#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTextDocument>

Result<QTextDocumentFragment> ScriptPaste::fromHtml(const QString& html, const QFont& defaultFont) {
    QTextDocument pasted;
    pasted.setUndoRedoEnabled(false);
    pasted.setDefaultFont(defaultFont);
    pasted.setHtml(html);
    QTextDocument kept;
    kept.setUndoRedoEnabled(false);
    kept.setDefaultFont(defaultFont);
    if (Result<> read = RtfReader::read(RtfWriter::write(pasted), kept); !read) {
        return *read.failure();
    }
    return QTextDocumentFragment(&kept);
}
