#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Answers the next question box as an operator does: once it is up and has the keyboard, the
// key goes to its focused control (a letter presses the button it underlines). The question's
// text is kept, so a test also learns whether one was asked at all.
class KeyedAnswer : public QObject {
public:
    KeyedAnswer(Qt::Key key, QObject* parent = nullptr) : QObject(parent), m_key(key) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Some questions run unblocked (so keys typed ahead reach them): the active window.
            QWidget* shown = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                               : QApplication::activeWindow();
            auto* box = qobject_cast<QMessageBox*>(shown);
            QWidget* focus = QApplication::focusWidget();
            if (box == nullptr || focus == nullptr || !box->isAncestorOf(focus)) {
                return;
            }
            m_timer.stop();
            m_asked = box->text();
            QTest::keyClick(focus, m_key);
        });
        m_timer.start();
    }
    QString asked() const { return m_asked; }

private:
    Qt::Key m_key;
    QTimer m_timer;
    QString m_asked;
};
