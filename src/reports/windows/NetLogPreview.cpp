#include "NetLogPreview.h"

#include "ReportSaveDialog.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QToolBar>

NetLogPreview::NetLogPreview(PrintedNetLog log, QWidget* parent)
    : QPrintPreviewDialog(parent), m_log(std::move(log)) {
    setObjectName(QStringLiteral("printpreview"));
    setWindowTitle(QStringLiteral("Print Net"));
    resize(1000, 760);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        if (const Result<int> painted = m_log.pages().paint(*printer); !painted) {
            QMessageBox::warning(this, QStringLiteral("Print Net"), painted.errorMessage());
        }
    });
    if (auto* toolBar = findChild<QToolBar*>()) {
        // Tool bar buttons take no Alt letters: the two commands that finish the job get keys.
        for (QAction* action : toolBar->actions()) {
            if (action->text().remove(u'&') == QLatin1String("Print")) {
                action->setShortcut(QKeySequence::Print);
                action->setToolTip(QStringLiteral("Print (Ctrl+P)"));
            }
        }
        QAction* savePdf = toolBar->addAction(QStringLiteral("Save as &PDF"));
        savePdf->setObjectName(QStringLiteral("savepdf"));
        savePdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        savePdf->setToolTip(QStringLiteral("Save as PDF (Ctrl+S)"));
        connect(savePdf, &QAction::triggered, this, &NetLogPreview::askForPdfFile);
    }
}

void NetLogPreview::askForPdfFile() {
    const QString folder = SharedState::instance().NetFolder;
    ReportSaveDialog dialog({QStringLiteral("Save Net Log as PDF"),
                             QStringLiteral("PDF (*.pdf)|*.pdf"), QStringLiteral("pdf"),
                             QDir(folder).filePath(NetNameOf(folder) + QStringLiteral(".pdf")),
                             QStringLiteral("Print Net"),
                             [this](const QString& path) {
                                 return m_log.pages().writePdf(path, QStringLiteral("Net log"),
                                                               printer()->pageLayout());
                             }},
                            this);
    dialog.exec();
}
