#include "PskNetPassTrafficDialog.h"

#include "psk31/terminal/PskNetControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

PskNetPassTrafficDialog::PskNetPassTrafficDialog(PskNetControl& control, QWidget* owner)
    : QDialog(owner), from(new QLineEdit(this)), to(new QLineEdit(this)),
      text(new QLineEdit(this)) {
    setObjectName(QStringLiteral("form_passtraffic"));
    setWindowTitle(QStringLiteral("Pass Trafffic"));
    from->setObjectName(QStringLiteral("Text1"));
    to->setObjectName(QStringLiteral("Text2"));
    text->setObjectName(QStringLiteral("Text3"));
    text->setMinimumWidth(200);
    auto* label = new QLabel(QStringLiteral("Pass traffic to"), this);
    label->setObjectName(QStringLiteral("Label1"));
    auto* send = new QPushButton(QStringLiteral("&Send"), this);
    send->setObjectName(QStringLiteral("Command1"));
    send->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(from, 0, 0);
    grid->addWidget(label, 0, 1);
    grid->addWidget(to, 0, 2);
    grid->addWidget(text, 0, 3);
    grid->addWidget(send, 1, 2);
    grid->addWidget(cancel, 1, 3, Qt::AlignLeft);
    connect(send, &QPushButton::clicked, this, [this, &control] {
        hide();
        const QPointer<PskNetPassTrafficDialog> open(this);
        control.passTraffic(from->text(), to->text(), text->text());
        // A transmitter that waits inside the send lets the owner close meanwhile.
        if (open) {
            close();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void PskNetPassTrafficDialog::setStations(const QString& fromStation, const QString& toStation) {
    from->setText(fromStation);
    to->setText(toStation);
    text->setFocus(Qt::OtherFocusReason);
}
