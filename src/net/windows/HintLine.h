#pragma once

#include <QString>
#include <QWidget>

// A line of warning text that changes as the operator types. Its size never depends on what it
// says, so a change repaints the line alone instead of laying out the window again at every
// keystroke.
class HintLine : public QWidget {
public:
    explicit HintLine(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
