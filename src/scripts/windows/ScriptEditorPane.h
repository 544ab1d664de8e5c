#pragma once

#include <QTextEdit>

// The script editor's rich-text box "RichTextBox1": what is pasted or dropped keeps only the
// formatting a script file holds, and images come in as nothing, so the screen matches the file.
class ScriptEditorPane : public QTextEdit {
    Q_OBJECT
public:
    explicit ScriptEditorPane(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
