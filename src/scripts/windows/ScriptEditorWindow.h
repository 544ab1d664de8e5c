#pragma once

#include "ScriptDialogs.h"
#include "shell/Result.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QTextDocument;
class QTextEdit;

// The net script editor "textedit": one rich-text document the operator writes, keeps as a
// script file and reads from during a net. It lives from its first showing to the end of the
// program: closing it hides it and keeps the document. A script with changes that are not saved
// is never dropped without asking: opening another, clearing, or leaving the program asks.
class ScriptEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ScriptEditorWindow(QWidget* parent = nullptr);
    ~ScriptEditorWindow() override;

    // Tests answer the dialogs themselves.
    void setDialogs(std::unique_ptr<ScriptDialogs> dialogs);

    void openScript();
    // True when the document was written.
    bool saveScript();
    void clearEditor();
    void chooseFont();
    // The program is ending (connected to QCoreApplication::aboutToQuit): offers to save changes.
    void programEnding();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showDocument(Result<std::unique_ptr<QTextDocument>> loaded);
    // False when the operator would rather keep the document where it is.
    bool unsavedChangesHandled(bool canCancel);
    // Ticks the style and alignment items as the text at the insertion point is.
    void showFormatAtCursor();

    QTextEdit* m_editor = nullptr;
    QMenu* m_fontMenu = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QActionGroup* m_alignments = nullptr;
    std::unique_ptr<ScriptDialogs> m_dialogs;
};
