#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>
#include <array>

// Six seven-segment digits laid out as hh:mm:ss, drawn from monochrome digit and colon images.
class ClockDisplay : public QWidget {
    Q_OBJECT

public:
    static constexpr int DigitCount = 6;

    explicit ClockDisplay(QWidget* parent = nullptr);

    // Shows whole seconds as hh:mm:ss, the hours modulo 60. Only cells whose digit changed are
    // redrawn unless force is set.
    void setSeconds(qint64 seconds, bool force = false);
    QString text() const;
    // Digit and colon cells, left to right, each as tall as the display.
    QList<QRect> cellRects() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static int digitCellIndex(int digit);

    std::array<int, DigitCount> m_digits{};
};
