#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// Typing as an operator does: each key goes to the widget that has the focus at that moment,
// and modal boxes are answered as they come up.
namespace {
// The widget with the keyboard; after a modal box closes, once its window has it back.
QWidget* focused() {
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; });
    return QApplication::focusWidget();
}

// Each key goes where the focus is at that moment, as when an operator types.
void type(const QString& text) {
    for (const QChar character : text) {
        QTest::keyClicks(focused(), QString(character));
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), key, modifiers);
}

// Answers the modal boxes and dialogs that show next, one answer each, keeping their texts.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;
    explicit ModalAnswers(QList<Answer> answers) : m_answers(std::move(answers)) {
        QTimer::singleShot(0, this, &ModalAnswers::poll);
    }
    QStringList texts;
    qsizetype answered = 0;

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != m_last) {
            m_last = modal;
            auto* box = qobject_cast<QMessageBox*>(modal);
            texts << (box != nullptr ? box->text() : QString());
            m_answers.at(answered++)(modal);
        }
        if (answered < m_answers.size()) {
            QTimer::singleShot(10, this, &ModalAnswers::poll);
        }
    }
    QList<Answer> m_answers;
    QPointer<QWidget> m_last;
};

// Answers a message box with one of its buttons.
ModalAnswers::Answer clickButton(QMessageBox::StandardButton button) {
    return [button](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(button)->click(); };
}

void closeModal(QWidget* modal) {
    modal->close();
}

void chooseFile(QWidget* modal, const QString& path) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
}
} // namespace
