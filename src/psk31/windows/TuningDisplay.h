#pragma once

#include "psk31/PowerDensityAnalyzer.h"

#include <QImage>
#include <QWidget>

class PskModem;

// A waterfall of 500..2500 Hz fed by the modem's received audio, with the receive frequency
// marked. A click tunes receive and transmit to that frequency, a click with Shift only receive.
class TuningDisplay : public QWidget {
    Q_OBJECT

public:
    static constexpr int LowHertz = 500;
    static constexpr int HighHertz = 2500;

    explicit TuningDisplay(PskModem& modem, QWidget* parent = nullptr);
    int frequencyAt(int x) const;
    QSize sizeHint() const override { return {500, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addAudio(const float* samples, int count);
    int xAt(double hertz) const;

    PskModem& modem;
    PowerDensityAnalyzer analyzer;
    QImage waterfall;
};
