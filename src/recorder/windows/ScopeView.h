#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

// The level history: one column per scope tick, left to right, wrapping to the left edge, with a
// white cursor on the column that comes next. While the squelch slider is dragged, the band of
// levels below the squelch is shown inverted.
class ScopeView : public QWidget {
    Q_OBJECT

public:
    explicit ScopeView(QWidget* parent = nullptr);

    // Draws the next column: a bar from the minimum to the maximum level (0 to 255 scale).
    void addColumn(int minimumLevel, int maximumLevel, bool squelchOpen);
    int nextColumn() const;
    // The history as drawn, without the squelch band.
    const QImage& history() const;

    void showSquelchBand(int squelchPercent);
    void hideSquelchBand();
    bool isSquelchBandShown() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect squelchBand() const;

    QImage m_history;
    int m_nextColumn = 0;
    std::optional<int> m_squelchBandPercent;
};
