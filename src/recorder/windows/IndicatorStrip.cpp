#include "IndicatorStrip.h"

#include <QPainter>

IndicatorStrip::IndicatorStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(8);
}

void IndicatorStrip::setLit(bool lit) {
    m_lit = lit;
    update();
}

bool IndicatorStrip::isLit() const {
    return m_lit;
}

QColor IndicatorStrip::colour() const {
    return m_lit ? QColor(255, 0, 0) : QColor(32, 0, 0);
}

void IndicatorStrip::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colour());
}
