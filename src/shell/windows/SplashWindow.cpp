#include "SplashWindow.h"

#include "TitleArtwork.h"
#include "WindowKinds.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "shell/TextUtilities.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("intro"));
    setWindowTitle(QStringLiteral("Quillrun"));
    setWindowIcon(TitleArtwork::programIcon());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(TitleArtwork::banner(QSize(520, 220)));

    auto* version = new QLabel(QStringLiteral("Ver: ") + versionText(), this);
    version->setObjectName(QStringLiteral("Label1"));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version->setContentsMargins(0, 4, 10, 6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addWidget(version);
    setFixedSize(sizeHint());

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShowMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &SplashWindow::moveOnToLauncher);
}

void SplashWindow::moveOnToLauncher() {
    if (m_movedOn) {
        return;
    }
    m_movedOn = true;
    m_timer->stop();
    QWidget* launcher = WindowRegistry::instance().show(WindowKinds::launcher);
    close();
    // The splash had the keyboard; the window manager need not hand it on by itself.
    if (launcher != nullptr) {
        launcher->raise();
        launcher->activateWindow();
    }
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    moveOnToLauncher();
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WindowPlacement::centerOnScreen(this);
    m_timer->start();
}
