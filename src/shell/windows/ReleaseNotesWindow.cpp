#include "ReleaseNotesWindow.h"

#include "TitleArtwork.h"
#include "WindowKinds.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "shell/AppFolders.h"
#include "shell/ReleaseNotes.h"
#include "shell/TextUtilities.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReleaseNotesWindow::ReleaseNotesWindow(QWidget* parent)
    : QWidget(parent), m_text(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("newchanges"));
    setWindowTitle(QStringLiteral("Major Changes in This Release:"));
    setWindowIcon(TitleArtwork::programIcon());
    resize(560, 420);

    m_text->setObjectName(QStringLiteral("Text1"));
    // The notes are there to read more than to edit: Enter moves on unless one clicks in them.
    m_text->setFocusPolicy(Qt::ClickFocus);
    m_text->setPlainText(ReleaseNotes(AppFolders::dataFolder()).text());

    auto* saveLabel =
        new QLabel(QStringLiteral("Click here to keep your changes to these notes."), this);
    saveLabel->setObjectName(QStringLiteral("lblLabel1"));
    saveLabel->setCursor(Qt::PointingHandCursor);
    saveLabel->installEventFilter(this);
    m_saveLabel = saveLabel;

    auto* back = new QPushButton(QStringLiteral("&Continue"), this);
    back->setObjectName(QStringLiteral("Command1"));
    back->setDefault(true);
    connect(back, &QPushButton::clicked, this, &ReleaseNotesWindow::backToLauncher);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveLabel);
    bottom->addStretch();
    bottom->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(bottom);
}

void ReleaseNotesWindow::saveAndClose() {
    if (Result<> saved = ReleaseNotes(AppFolders::dataFolder()).saveText(m_text->toPlainText());
        !saved) {
        QMessageBox::warning(this, windowTitle(), saved.errorMessage());
        return;
    }
    close();
}

void ReleaseNotesWindow::backToLauncher() {
    WindowRegistry::instance().show(WindowKinds::launcher);
    close();
}

void ReleaseNotesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WindowPlacement::centerOnScreen(this);
    // Seen once is enough for this version. A flag that cannot be stored only shows the notes
    // again at the next start, not worth a window in front of them.
    if (Result<> marked = ReleaseNotes(AppFolders::dataFolder()).markShown(versionKey()); !marked) {
        qWarning("%s", qPrintable(marked.errorMessage()));
    }
}

bool ReleaseNotesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_saveLabel && event->type() == QEvent::MouseButtonRelease) {
        saveAndClose();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
