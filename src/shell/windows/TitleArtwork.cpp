#include "TitleArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
const QColor kNight(0x0d, 0x1b, 0x2a);
const QColor kSea(0x1b, 0x4f, 0x72);
const QColor kSignal(0xf4, 0xa2, 0x61);

// A mast with its waves, fitted into the square at origin with the given side.
void paintMast(QPainter& painter, const QPointF& origin, qreal side) {
    const QPointF top(origin.x() + side * 0.5, origin.y() + side * 0.3);
    const qreal baseY = origin.y() + side * 0.92;
    QPen steel(Qt::white, qMax(1.5, side * 0.035), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(steel);
    painter.drawLine(top, QPointF(origin.x() + side * 0.32, baseY));
    painter.drawLine(top, QPointF(origin.x() + side * 0.68, baseY));
    for (const qreal step : {0.45, 0.62, 0.78}) {
        const qreal y = origin.y() + side * step;
        const qreal halfWidth = (y - top.y()) / (baseY - top.y()) * side * 0.18;
        painter.drawLine(QPointF(top.x() - halfWidth, y), QPointF(top.x() + halfWidth, y));
    }
    QPen wave(kSignal, qMax(1.5, side * 0.04), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(wave);
    painter.setBrush(Qt::NoBrush);
    for (const qreal radius : {0.12, 0.22, 0.32}) {
        const QRectF ring(top.x() - side * radius, top.y() - side * radius, side * radius * 2,
                          side * radius * 2);
        painter.drawArc(ring, 30 * 16, 120 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSignal);
    painter.drawEllipse(top, side * 0.045, side * 0.045);
}
} // namespace

namespace TitleArtwork {

QPixmap banner(const QSize& size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, kNight);
    sky.setColorAt(1, kSea);
    painter.fillRect(pixmap.rect(), sky);

    const qreal side = size.height() * 0.8;
    paintMast(painter, QPointF(size.height() * 0.1, size.height() * 0.1), side);

    const QRectF textArea(size.height() * 0.95, 0, size.width() - size.height(), size.height());
    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    title.setPixelSize(qMax(12, size.height() * 28 / 100));
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(textArea.adjusted(0, 0, 0, -size.height() * 0.18),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillrun"));
    QFont subtitle(QStringLiteral("Sans Serif"));
    subtitle.setPixelSize(qMax(9, size.height() * 9 / 100));
    painter.setFont(subtitle);
    painter.setPen(kSignal);
    painter.drawText(textArea.adjusted(0, size.height() * 0.32, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Net control for amateur radio"));
    return pixmap;
}

QPixmap emblem(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(side / 2.0, side / 2.0, side / 2.0);
    disc.setColorAt(0, kSea);
    disc.setColorAt(1, kNight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawRoundedRect(QRectF(0, 0, side, side), side * 0.18, side * 0.18);
    paintMast(painter, QPointF(0, 0), side);
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        icon.addPixmap(emblem(side));
    }
    return icon;
}

} // namespace TitleArtwork
