#include "TuningDisplay.h"

#include "psk31/PskModem.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Levels mapped from dark blue to yellow.
constexpr float QuietDecibels = -20.0f;
constexpr float LoudDecibels = 40.0f;
} // namespace

TuningDisplay::TuningDisplay(PskModem& modem, QWidget* parent) : QWidget(parent), modem(modem) {
    setObjectName(QStringLiteral("TuningDisplay"));
    setToolTip(tr("Click a station to tune to it; Shift+click tunes the receiver only."));
    setCursor(Qt::CrossCursor);
    connect(&modem, &PskModem::audioReceived, this, &TuningDisplay::addAudio);
    connect(&modem, &PskModem::OnRxFrequency, this, qOverload<>(&QWidget::update));
    connect(&modem, &PskModem::OnTxRxFrequency, this, qOverload<>(&QWidget::update));
}

int TuningDisplay::frequencyAt(int x) const {
    const double fraction = std::clamp(static_cast<double>(x) / std::max(width() - 1, 1), 0.0, 1.0);
    return static_cast<int>(std::lround(LowHertz + fraction * (HighHertz - LowHertz)));
}

int TuningDisplay::xAt(double hertz) const {
    return static_cast<int>(
        std::lround((hertz - LowHertz) / (HighHertz - LowHertz) * (width() - 1)));
}

void TuningDisplay::resizeEvent(QResizeEvent*) {
    waterfall = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    waterfall.fill(Qt::black);
}

void TuningDisplay::addAudio(const float* samples, int count) {
    if (!analyzer.push(samples, count) || waterfall.isNull())
        return;
    // Scroll down one line and draw the newest spectrum on top.
    std::memmove(waterfall.scanLine(1), waterfall.scanLine(0),
                 static_cast<std::size_t>(waterfall.bytesPerLine()) * (waterfall.height() - 1));
    auto* line = reinterpret_cast<QRgb*>(waterfall.scanLine(0));
    const std::vector<float>& levels = analyzer.decibels();
    for (int x = 0; x < waterfall.width(); ++x) {
        const auto bin = static_cast<std::size_t>(frequencyAt(x) / PowerDensityAnalyzer::BinHertz);
        const float level = std::clamp((levels[std::min(bin, levels.size() - 1)] - QuietDecibels) /
                                           (LoudDecibels - QuietDecibels),
                                       0.0f, 1.0f);
        line[x] = QColor::fromHsvF(0.66f - 0.5f * level, 1.0f, 0.2f + 0.8f * level).rgb();
    }
    update();
}

void TuningDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, waterfall);
    painter.setPen(QPen(Qt::red, 1));
    const int receive = xAt(modem.RxFrequency(0));
    painter.drawLine(receive, 0, receive, height());
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    const int transmit = xAt(modem.TxFrequency());
    painter.drawLine(transmit, 0, transmit, height());
}

void TuningDisplay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    modem.tuneTo(frequencyAt(static_cast<int>(event->position().x())),
                 !(event->modifiers() & Qt::ShiftModifier));
    update();
}
