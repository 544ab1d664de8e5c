#include "ScriptEditorWindow.h"

#include "ScriptCommonDialog.h"
#include "ScriptEditorPane.h"
#include "scripts/ScriptDefaultFont.h"
#include "scripts/ScriptDocumentFile.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowPlacement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextEdit>

ScriptEditorWindow::ScriptEditorWindow(QWidget* parent)
    : QMainWindow(parent), m_dialogs(std::make_unique<ScriptCommonDialog>()) {
    setObjectName(QStringLiteral("textedit"));
    setWindowTitle(QStringLiteral("Net Script Editor / Viewer"));
    resize(640, 480);
    WindowPlacement::centerOnScreen(this);

    m_editor = new ScriptEditorPane(this);
    m_editor->document()->setDefaultFont(ScriptDefaultFont::font(m_editor->font()));
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(m_editor);
    buildMenus();
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { m_fontMenu->popup(m_editor->mapToGlobal(position)); });

    m_editor->setFontPointSize(ScriptDefaultFont::pointSize);
    const QString path = SharedState::instance().ScriptPath;
    if (!path.isEmpty()) {
        // The last script of this run comes back; if it cannot, the editor starts empty.
        showDocument(ScriptDocumentFile::load(path, ScriptDocumentFile::Kind::RichText,
                                              m_editor->document()->defaultFont()));
    }
    m_editor->document()->setModified(false);

    connect(qApp, &QCoreApplication::aboutToQuit, this, &ScriptEditorWindow::programEnding);
}

ScriptEditorWindow::~ScriptEditorWindow() = default;

void ScriptEditorWindow::setDialogs(std::unique_ptr<ScriptDialogs> dialogs) {
    m_dialogs = std::move(dialogs);
}

void ScriptEditorWindow::buildMenus() {
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = addMenu("menufile", QStringLiteral("&File"));
    addItem(file, "menuopenscript", QStringLiteral("&Open Script File"),
            &ScriptEditorWindow::openScript);
    addItem(file, "menusavescript", QStringLiteral("&Save Script File"),
            &ScriptEditorWindow::saveScript);
    addItem(file, "menuhidescripteditor", QStringLiteral("&Hide Script Editor"), &QWidget::hide)
        ->setShortcut(Qt::Key_F9);
    QMenu* edit = addMenu("menuedit", QStringLiteral("&Edit"));
    addItem(edit, "menuclear", QStringLiteral("&Clear Editor"), &ScriptEditorWindow::clearEditor);
    m_fontMenu = addMenu("menufont", QStringLiteral("F&ont"));
    addItem(m_fontMenu, "menufontselector", QStringLiteral("F&ont Selector"),
            &ScriptEditorWindow::chooseFont);
    m_fontMenu->addSeparator();
    const auto addStyle = [&](const char* name, const QString& caption, QKeySequence key,
                              auto change) {
        QAction* action = addItem(m_fontMenu, name, caption, change);
        action->setShortcut(key);
        action->setCheckable(true);
        return action;
    };
    m_bold = addStyle("menubold", QStringLiteral("&Bold"), QKeySequence::Bold, [this] {
        m_editor->setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    });
    m_italic = addStyle("menuitalic", QStringLiteral("&Italic"), QKeySequence::Italic,
                        [this] { m_editor->setFontItalic(m_italic->isChecked()); });
    m_underline = addStyle("menuunderline", QStringLiteral("&Underline"), QKeySequence::Underline,
                           [this] { m_editor->setFontUnderline(m_underline->isChecked()); });
    m_fontMenu->addSeparator();
    auto* alignments = new QActionGroup(this);
    const auto addAlignment = [&](const char* name, const QString& caption, Qt::Key key,
                                  Qt::Alignment alignment) {
        QAction* action = addStyle(name, caption, QKeySequence(Qt::CTRL | key),
                                   [this, alignment] { m_editor->setAlignment(alignment); });
        action->setData(int(alignment));
        alignments->addAction(action);
    };
    addAlignment("menualignleft", QStringLiteral("Align &Left"), Qt::Key_L, Qt::AlignLeft);
    addAlignment("menualigncenter", QStringLiteral("&Centre"), Qt::Key_E, Qt::AlignHCenter);
    addAlignment("menualignright", QStringLiteral("Align &Right"), Qt::Key_R, Qt::AlignRight);
    addAlignment("menualignjustify", QStringLiteral("&Justify"), Qt::Key_J, Qt::AlignJustify);
    m_alignments = alignments;
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this,
            &ScriptEditorWindow::showFormatAtCursor);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this,
            &ScriptEditorWindow::showFormatAtCursor);
    showFormatAtCursor();
}

void ScriptEditorWindow::showFormatAtCursor() {
    const RtfRunFormat run =
        RtfRunFormat::of(m_editor->currentCharFormat(), m_editor->document()->defaultFont());
    m_bold->setChecked(run.bold);
    m_italic->setChecked(run.italic);
    m_underline->setChecked(run.underline);
    // Any alignment the file does not know shows, and is saved, as left.
    const int alignment = int(m_editor->alignment() & Qt::AlignHorizontal_Mask);
    const bool known = alignment == Qt::AlignHCenter || alignment == Qt::AlignRight ||
                       alignment == Qt::AlignJustify;
    for (QAction* action : m_alignments->actions()) {
        action->setChecked(action->data().toInt() == (known ? alignment : int(Qt::AlignLeft)));
    }
}

void ScriptEditorWindow::openScript() {
    if (!unsavedChangesHandled(true)) {
        return;
    }
    const auto choice = m_dialogs->chooseFileToOpen(this, ScriptDocumentFile::openFilters(),
                                                    AppFolders::netsFolder());
    if (!choice) {
        return;
    }
    Result<std::unique_ptr<QTextDocument>> loaded = ScriptDocumentFile::load(
        choice->path, ScriptDocumentFile::kindForOpenFilter(choice->filterIndex),
        m_editor->document()->defaultFont());
    if (!loaded) {
        m_dialogs->showFailure(this, loaded.errorMessage());
        return;
    }
    showDocument(std::move(loaded));
    m_editor->document()->setModified(false);
    SharedState::instance().ScriptPath = choice->path;
}

bool ScriptEditorWindow::saveScript() {
    const auto path = m_dialogs->chooseFileToSave(this, ScriptDocumentFile::saveFilters(),
                                                  AppFolders::netsFolder());
    if (!path) {
        return false;
    }
    if (QFileInfo::exists(*path) && !m_dialogs->confirmReplace(this, *path)) {
        return false;
    }
    const Result<> saved = ScriptDocumentFile::save(*path, *m_editor->document());
    if (!saved) {
        m_dialogs->showFailure(this, saved.errorMessage());
        return false;
    }
    m_editor->document()->setModified(false);
    SharedState::instance().ScriptPath = *path;
    return true;
}

void ScriptEditorWindow::showDocument(Result<std::unique_ptr<QTextDocument>> loaded) {
    if (!loaded) {
        return;
    }
    // The editor owns its documents, and drops the one it showed before.
    QTextDocument* document = std::move(loaded).value().release();
    document->setParent(m_editor);
    m_editor->setDocument(document);
    showFormatAtCursor();
}

void ScriptEditorWindow::clearEditor() {
    if (!unsavedChangesHandled(true)) {
        return;
    }
    // Only the text goes: the insertion point keeps its font.
    QTextCursor cursor(m_editor->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    m_editor->document()->setModified(false);
}

void ScriptEditorWindow::chooseFont() {
    const RtfRunFormat current =
        RtfRunFormat::of(m_editor->currentCharFormat(), m_editor->document()->defaultFont());
    // A cancelled choice changes nothing.
    if (const auto chosen = m_dialogs->chooseFont(this, current)) {
        m_editor->mergeCurrentCharFormat(chosen->toCharFormat());
    }
}

bool ScriptEditorWindow::unsavedChangesHandled(bool canCancel) {
    if (!m_editor->document()->isModified()) {
        return true;
    }
    switch (m_dialogs->askAboutUnsavedChanges(this, canCancel)) {
    case ScriptDialogs::UnsavedChanges::Save:
        return saveScript();
    case ScriptDialogs::UnsavedChanges::Discard:
        m_editor->document()->setModified(false);
        return true;
    case ScriptDialogs::UnsavedChanges::Cancel:
        break;
    }
    return false;
}

void ScriptEditorWindow::closeEvent(QCloseEvent* event) {
    // The editor lives until the program ends: closing it only hides it with its document.
    hide();
    event->ignore();
}

void ScriptEditorWindow::programEnding() {
    // The program is past the point of no return: there is no staying, only saving or not, and
    // one answer is enough. A save that failed was shown to the operator.
    (void)unsavedChangesHandled(false);
    m_editor->document()->setModified(false);
}
