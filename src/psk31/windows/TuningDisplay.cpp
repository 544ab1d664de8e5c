#include "TuningDisplay.h"

#include "psk31/PskModem.h"
#include "psk31/SignalFinder.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Levels mapped from dark blue to yellow.
constexpr float QuietDecibels = -20.0f;
constexpr float LoudDecibels = 40.0f;
// Each new spectrum's share of the average used to find signals: about half a second of them.
constexpr float AverageShare = 0.25f;
constexpr int MinorStepHertz = 50;

double power(float decibels) {
    return std::pow(10.0, decibels / 10.0);
}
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

int TuningDisplay::labelStepHertz() const {
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("2500")) * 2;
    for (const int step : {100, 250, 500, 1000})
        if (xAt(LowHertz + step) - xAt(LowHertz) >= labelWidth)
            return step;
    return HighHertz - LowHertz;
}

int TuningDisplay::scaleHeight() const {
    return fontMetrics().height() + 4;
}

void TuningDisplay::resizeEvent(QResizeEvent*) {
    waterfall = QImage(std::max(width(), 1), std::max(height() - scaleHeight(), 1),
                       QImage::Format_RGB32);
    waterfall.fill(Qt::black);
}

void TuningDisplay::addAudio(const float* samples, int count) {
    if (!analyzer.push(samples, count))
        return;
    const std::vector<float>& levels = analyzer.decibels();
    if (averaged.size() != levels.size())
        averaged = levels;
    for (std::size_t bin = 0; bin < levels.size(); ++bin)
        averaged[bin] = static_cast<float>(
            10.0 * std::log10((1.0f - AverageShare) * power(averaged[bin]) +
                              AverageShare * power(levels[bin])));
    if (waterfall.isNull())
        return;
    // Scroll down one line and draw the newest spectrum on top.
    std::memmove(waterfall.scanLine(1), waterfall.scanLine(0),
                 static_cast<std::size_t>(waterfall.bytesPerLine()) * (waterfall.height() - 1));
    auto* line = reinterpret_cast<QRgb*>(waterfall.scanLine(0));
    for (int x = 0; x < waterfall.width(); ++x) {
        const auto bin = static_cast<std::size_t>(frequencyAt(x) / PowerDensityAnalyzer::BinHertz);
        const float level = std::clamp((levels[std::min(bin, levels.size() - 1)] - QuietDecibels) /
                                           (LoudDecibels - QuietDecibels),
                                       0.0f, 1.0f);
        line[x] = QColor::fromHsvF(0.66f - 0.5f * level, 1.0f, 0.2f + 0.8f * level).rgb();
    }
    update();
}

void TuningDisplay::paintScale(QPainter& painter) {
    const int bottom = scaleHeight() - 1;
    painter.fillRect(0, 0, width(), scaleHeight(), palette().window());
    painter.setPen(palette().windowText().color());
    const int labelStep = labelStepHertz();
    for (int hertz = LowHertz; hertz <= HighHertz; hertz += MinorStepHertz) {
        const int x = xAt(hertz);
        const bool labelled = (hertz - LowHertz) % labelStep == 0;
        painter.drawLine(x, bottom, x, bottom - (labelled ? 4 : 2));
        if (!labelled)
            continue;
        const QString text = QString::number(hertz);
        const int textWidth = fontMetrics().horizontalAdvance(text);
        const int left = std::clamp(x - textWidth / 2, 0, width() - textWidth);
        painter.drawText(left, bottom - 4 - fontMetrics().descent(), text);
    }
}

void TuningDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintScale(painter);
    painter.drawImage(0, scaleHeight(), waterfall);
    painter.setPen(QPen(Qt::red, 1));
    const int receive = xAt(modem.RxFrequency(0));
    painter.drawLine(receive, 0, receive, height());
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    const int transmit = xAt(modem.TxFrequency());
    painter.drawLine(transmit, scaleHeight(), transmit, height());
}

void TuningDisplay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const double clicked = frequencyAt(static_cast<int>(event->position().x()));
    const double centre =
        SignalFinder::centreNear(averaged, PowerDensityAnalyzer::BinHertz, clicked);
    modem.tuneTo(static_cast<int>(std::lround(centre)), !(event->modifiers() & Qt::ShiftModifier));
    update();
}
