#include "HintLine.h"

#include <QPainter>

HintLine::HintLine(QWidget* parent) : QWidget(parent) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HintLine::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(text);
    update();
}

QSize HintLine::sizeHint() const {
    return {0, fontMetrics().height()};
}

QSize HintLine::minimumSizeHint() const {
    return sizeHint();
}

void HintLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QColor(0xb0, 0x00, 0x00));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
}
