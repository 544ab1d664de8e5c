#pragma once

#include "psk31/PowerDensityAnalyzer.h"

#include <QImage>
#include <QWidget>

class PskModem;

// A waterfall of 500..2500 Hz fed by the modem's received audio, under a frequency scale whose
// labels grow closer as the window grows, with the receive frequency marked. A click tunes
// receive and transmit to the centre of the nearest signal (to the spot clicked when there is
// none), a click with Shift only the receiver.
class TuningDisplay : public QWidget {
    Q_OBJECT

public:
    static constexpr int LowHertz = 500;
    static constexpr int HighHertz = 2500;

    explicit TuningDisplay(PskModem& modem, QWidget* parent = nullptr);
    int frequencyAt(int x) const;
    int xAt(double hertz) const;
    // Hertz between labelled marks on the scale: as close as the labels fit.
    int labelStepHertz() const;
    int scaleHeight() const;
    QSize sizeHint() const override { return {500, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addAudio(const float* samples, int count);
    void paintScale(QPainter& painter);

    PskModem& modem;
    PowerDensityAnalyzer analyzer;
    // The last few spectra averaged, so a signal's two idle lines and its keying show steadily.
    std::vector<float> averaged;
    QImage waterfall;
};
