#pragma once

#include <QWidget>

// A thin lamp: bright red when lit, a very dark red otherwise.
class IndicatorStrip : public QWidget {
    Q_OBJECT

public:
    explicit IndicatorStrip(QWidget* parent = nullptr);

    void setLit(bool lit);
    bool isLit() const;
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lit = false;
};
