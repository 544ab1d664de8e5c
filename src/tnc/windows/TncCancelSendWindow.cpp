#include "TncCancelSendWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TncCancelSendWindow::TncCancelSendWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("frmCancelSend"));
    setWindowTitle(QStringLiteral("TNC Terminal"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &TncCancelSendWindow::cancelClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    resize(360, 100);
}

void TncCancelSendWindow::showSending(const QString& path) {
    m_label->setText(QStringLiteral("Transmitting Text File - ") + path);
    // Over the terminal, where the operator is looking.
    move(parentWidget()->frameGeometry().center() - rect().center());
    show();
}

void TncCancelSendWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit cancelClicked();
}
