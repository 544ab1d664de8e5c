#include "HelpWindow.h"

#include "TitleArtwork.h"
#include "WindowKinds.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "shell/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QString kIndexPage = QStringLiteral("index");

// Window names become file names: letters, digits and underscores only.
bool isPageName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return pattern.match(name).hasMatch();
}
} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpviewer"));
    setWindowTitle(QStringLiteral("Quillrun Help"));
    setWindowIcon(TitleArtwork::programIcon());
    resize(720, 560);

    m_browser->setObjectName(QStringLiteral("helpText"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({helpFolder()});

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("helpContents"));
    connect(contents, &QPushButton::clicked, this, [this] { openPage(kIndexPage); });
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    back->setObjectName(QStringLiteral("helpBack"));
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    close->setObjectName(QStringLiteral("helpClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    WindowPlacement::centerOnScreen(this);
}

HelpWindow* HelpWindow::showPage(const QString& pageName) {
    auto* window = qobject_cast<HelpWindow*>(WindowRegistry::instance().show(WindowKinds::help));
    if (window != nullptr) {
        window->openPage(pageName);
    }
    return window;
}

void HelpWindow::openPage(const QString& pageName) {
    const QDir folder(helpFolder());
    QString fileName = pageName + QStringLiteral(".html");
    if (!isPageName(pageName) || !folder.exists(fileName)) {
        fileName = kIndexPage + QStringLiteral(".html");
    }
    if (!folder.exists(fileName)) {
        m_browser->setSource(QUrl());
        m_browser->setPlainText(
            QStringLiteral("The help pages are missing from %1.").arg(helpFolder()));
        return;
    }
    m_browser->setSource(QUrl::fromLocalFile(folder.absoluteFilePath(fileName)));
}

QString HelpWindow::currentPage() const {
    const QUrl source = m_browser->source();
    return source.isEmpty() ? QString() : QFileInfo(source.toLocalFile()).fileName();
}

QString HelpWindow::helpFolder() {
    return QDir(AppFolders::shippedDataFolder()).filePath(QStringLiteral("help"));
}
