#include "ClockDisplay.h"

#include "VoxletImages.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

const QColor segmentColour(0, 32, 64);
const QColor backgroundColour(214, 222, 206);
constexpr int colonCount = 2;

// Set pixels of a monochrome image in the segment colour, clear pixels transparent.
QImage colouredMask(const QString& resource) {
    const QImage mono = QImage(resource).convertToFormat(QImage::Format_Mono);
    QImage coloured(mono.size(), QImage::Format_ARGB32_Premultiplied);
    coloured.fill(Qt::transparent);
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            if (qGray(mono.pixel(x, y)) < 128)
                coloured.setPixelColor(x, y, segmentColour);
    return coloured;
}

struct ClockImages {
    std::array<QImage, 10> digits;
    QImage colon;
};

const ClockImages& clockImages() {
    static const ClockImages images = [] {
        VoxletImages::load();
        ClockImages loaded;
        for (int digit = 0; digit < 10; ++digit)
            loaded.digits[digit] = colouredMask(QStringLiteral(":/voxlet/digit%1.png").arg(digit));
        loaded.colon = colouredMask(QStringLiteral(":/voxlet/colon.png"));
        return loaded;
    }();
    return images;
}

bool isColonCell(int cell) {
    return cell == 2 || cell == 5;
}

} // namespace

ClockDisplay::ClockDisplay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClockDisplay::setSeconds(qint64 seconds, bool force) {
    const qint64 hours = (seconds / 3600) % 60;
    const qint64 minutes = (seconds / 60) % 60;
    const qint64 wholeSeconds = seconds % 60;
    const std::array<int, DigitCount> digits{int(hours / 10),        int(hours % 10),
                                             int(minutes / 10),      int(minutes % 10),
                                             int(wholeSeconds / 10), int(wholeSeconds % 10)};
    const QList<QRect> cells = cellRects();
    for (int digit = 0; digit < DigitCount; ++digit) {
        if (force || digits[digit] != m_digits[digit])
            update(cells[digitCellIndex(digit)]);
    }
    m_digits = digits;
}

QString ClockDisplay::text() const {
    return QStringLiteral("%1%2:%3%4:%5%6")
        .arg(m_digits[0])
        .arg(m_digits[1])
        .arg(m_digits[2])
        .arg(m_digits[3])
        .arg(m_digits[4])
        .arg(m_digits[5]);
}

// Each cell keeps its image's share of the width: image width scaled by the display's width over
// the natural width of all eight images, rounded to the nearest pixel.
QList<QRect> ClockDisplay::cellRects() const {
    const ClockImages& images = clockImages();
    const double naturalWidth =
        DigitCount * images.digits[0].width() + colonCount * images.colon.width();
    const double scale = width() / naturalWidth;
    QList<QRect> cells;
    int left = 0;
    for (int cell = 0; cell < DigitCount + colonCount; ++cell) {
        const int imageWidth = isColonCell(cell) ? images.colon.width() : images.digits[0].width();
        const int cellWidth = int(std::lround(imageWidth * scale));
        cells.append(QRect(left, 0, cellWidth, height()));
        left += cellWidth;
    }
    return cells;
}

QSize ClockDisplay::sizeHint() const {
    const ClockImages& images = clockImages();
    const int naturalWidth =
        DigitCount * images.digits[0].width() + colonCount * images.colon.width();
    return {naturalWidth * 2 / 5, images.digits[0].height() * 2 / 5};
}

void ClockDisplay::paintEvent(QPaintEvent* event) {
    const ClockImages& images = clockImages();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(event->rect(), backgroundColour);
    const QList<QRect> cells = cellRects();
    int digit = 0;
    for (int cell = 0; cell < cells.size(); ++cell) {
        const bool colon = isColonCell(cell);
        if (cells[cell].intersects(event->rect()))
            painter.drawImage(cells[cell], colon ? images.colon : images.digits[m_digits[digit]]);
        if (!colon)
            ++digit;
    }
}

int ClockDisplay::digitCellIndex(int digit) {
    return digit + digit / 2;
}
