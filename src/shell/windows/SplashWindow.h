#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The splash window "intro": the title picture and the version for a few seconds (or until
// clicked), then the launcher.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 4000;

    explicit SplashWindow(QWidget* parent = nullptr);

    // Shows the launcher and closes the splash window; runs once.
    void moveOnToLauncher();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTimer* m_timer;
    bool m_movedOn = false;
};
