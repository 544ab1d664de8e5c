#pragma once

#include <QWidget>

class QLabel;

// "frmCancelSend": stays on top while a file is sent, without taking the focus from the
// terminal, so typing goes on; its Cancel button and its close box end the send.
class TncCancelSendWindow : public QWidget {
    Q_OBJECT
public:
    explicit TncCancelSendWindow(QWidget* parent);
    void showSending(const QString& path);

signals:
    // The Cancel button or the window's close box.
    void cancelClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_label = nullptr;
};
