#pragma once

#include <QObject>

class QWidget;

// Keeps keys from doing what an operator typing fast never means in a traffic window: a blank
// never presses a button (its Alt letter, Enter where it is the default, or a click does), and an
// Alt letter never types its letter into a box, even while the button it names is greyed.
// UI thread only.
class TypingGuard : public QObject {
    Q_OBJECT
public:
    // Guards the buttons, boxes and lists the window holds now.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypingGuard(QObject* parent) : QObject(parent) {}
};
