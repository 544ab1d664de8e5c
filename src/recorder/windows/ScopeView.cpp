#include "ScopeView.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor closedColour(128, 255, 0);
const QColor openColour(255, 128, 0);

} // namespace

ScopeView::ScopeView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_history = QImage(sizeHint(), QImage::Format_RGB32);
    m_history.fill(Qt::black);
}

void ScopeView::addColumn(int minimumLevel, int maximumLevel, bool squelchOpen) {
    const int x = m_nextColumn;
    const int height = m_history.height();
    const int top = height * qBound(0, minimumLevel, 255) / 256;
    const int bottom = qMax(top + 1, height * qBound(0, maximumLevel, 255) / 256);
    QPainter painter(&m_history);
    painter.fillRect(x, 0, 1, height, Qt::black);
    painter.fillRect(x, top, 1, bottom - top, squelchOpen ? openColour : closedColour);
    const bool lastColumn = x + 1 >= m_history.width();
    if (!lastColumn)
        painter.fillRect(x + 1, 0, 1, height, Qt::white);
    m_nextColumn = lastColumn ? 0 : x + 1;
    update(x, 0, lastColumn ? 1 : 2, height);
}

int ScopeView::nextColumn() const {
    return m_nextColumn;
}

const QImage& ScopeView::history() const {
    return m_history;
}

void ScopeView::showSquelchBand(int squelchPercent) {
    m_squelchBandPercent = qBound(0, squelchPercent, 100);
    update();
}

void ScopeView::hideSquelchBand() {
    m_squelchBandPercent.reset();
    update();
}

bool ScopeView::isSquelchBandShown() const {
    return m_squelchBandPercent.has_value();
}

QSize ScopeView::sizeHint() const {
    return {320, 96};
}

void ScopeView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_history, event->rect());
    if (m_squelchBandPercent) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(squelchBand().intersected(event->rect()), Qt::white);
    }
}

void ScopeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() == m_history.size())
        return;
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(Qt::black);
    QPainter(&resized).drawImage(0, 0, m_history);
    m_history = resized;
    if (m_nextColumn >= m_history.width())
        m_nextColumn = 0;
}

// Levels below the squelch lie within the same distance of the top and the bottom edge.
QRect ScopeView::squelchBand() const {
    const int edgeDistance = int((100 - *m_squelchBandPercent) * 0.01 * height() / 2);
    return QRect(0, edgeDistance, width(), height() - 2 * edgeDistance);
}
