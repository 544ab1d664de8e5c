#include "AboutWindow.h"

#include "VoxletImages.h"
#include "recorder/VoxletVersion.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QColor textColour(255, 255, 0);
constexpr int lineSlots = 7;

} // namespace

AboutWindow::AboutWindow(const QUrl& homePage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_textArea(new QWidget) {
    VoxletImages::load();
    setModal(true);
    setWindowTitle(QStringLiteral("About Voxlet"));
    setFixedSize(QPixmap(QStringLiteral(":/voxlet/about.png")).size());
    m_textArea->setObjectName(QStringLiteral("1042"));
    m_textArea->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* homePageButton = new QPushButton(QStringLiteral("Voxlet Home Page"));
    homePageButton->setObjectName(QStringLiteral("HomePage"));
    homePageButton->setCursor(Qt::PointingHandCursor);
    connect(homePageButton, &QPushButton::clicked, this,
            [homePage] { QDesktopServices::openUrl(homePage); });
    auto* hint = new QLabel(QStringLiteral("Click anywhere on this screen to exit"));
    hint->setStyleSheet(QStringLiteral("color: rgb(200, 210, 230);"));
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 12);
    layout->addWidget(m_textArea, 1);
    layout->addWidget(homePageButton, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
}

QStringList AboutWindow::versionLines() {
    return {
        VoxletVersion::productName(), QStringLiteral("Version ") + VoxletVersion::productVersion(),
        VoxletVersion::legalCopyright(), VoxletVersion::comments(), VoxletVersion::companyName()};
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/voxlet/about.png")));
    const QRect area = m_textArea->geometry();
    // Five lines in seven equal slots leave one empty slot above and below.
    const int lineHeight = area.height() / lineSlots;
    QFont font(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    // As large as the slots allow, but small enough for the longest line to fit the width.
    const QStringList lines = versionLines();
    for (int pixelSize = lineHeight * 3 / 5; pixelSize >= 8; --pixelSize) {
        font.setPixelSize(pixelSize);
        const QFontMetrics metrics(font);
        const auto widest =
            std::max_element(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
                return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
            });
        if (metrics.horizontalAdvance(*widest) <= area.width())
            break;
    }
    painter.setFont(font);
    painter.setPen(textColour);
    for (int line = 0; line < lines.size(); ++line) {
        const QRect lineRect(area.left(), area.top() + (line + 1) * lineHeight, area.width(),
                             lineHeight);
        painter.drawText(lineRect, Qt::AlignCenter, lines[line]);
    }
}

void AboutWindow::mousePressEvent(QMouseEvent*) {
    accept();
}
