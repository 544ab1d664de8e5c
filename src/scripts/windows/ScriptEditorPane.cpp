#include "ScriptEditorPane.h"

#include "scripts/ScriptPaste.h"

#include <QMimeData>

namespace {
// The editor's own copies carry this; other programs offer HTML.
const QString richTextFormat = QStringLiteral("application/x-qrichtext");
} // namespace

ScriptEditorPane::ScriptEditorPane(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("RichTextBox1"));
}

bool ScriptEditorPane::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasHtml() || source->hasFormat(richTextFormat) || source->hasText();
}

void ScriptEditorPane::insertFromMimeData(const QMimeData* source) {
    const QString html = source->hasFormat(richTextFormat)
                             ? QString::fromUtf8(source->data(richTextFormat))
                         : source->hasHtml() ? source->html()
                                             : QString();
    if (!html.isEmpty()) {
        if (Result<QTextDocumentFragment> kept =
                ScriptPaste::fromHtml(html, document()->defaultFont());
            kept) {
            textCursor().insertFragment(kept.value());
            ensureCursorVisible();
            return;
        }
    }
    // Plain text takes the format at the insertion point, as typing does.
    if (source->hasText()) {
        QMimeData text;
        text.setText(source->text());
        QTextEdit::insertFromMimeData(&text);
    }
}
