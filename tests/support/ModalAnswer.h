#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Answers the next message box that becomes modal with the given button and keeps its text, so
// a test can go through steps that ask the operator.
class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(QMessageBox::StandardButton button) : m_button(button) {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->button(m_button) == nullptr) {
                return;
            }
            m_poll.stop();
            m_text = box->text();
            m_title = box->windowTitle();
            box->button(m_button)->click();
        });
        m_poll.start();
    }

    bool answered() const { return !m_poll.isActive(); }
    QString text() const { return m_text; }
    QString title() const { return m_title; }

private:
    QMessageBox::StandardButton m_button;
    QTimer m_poll;
    QString m_text;
    QString m_title;
};
