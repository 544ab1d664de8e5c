#include "PskNetAddCheckInDialog.h"

#include "psk31/terminal/PskNetControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PskNetAddCheckInDialog::PskNetAddCheckInDialog(PskNetControl& control, QWidget* owner)
    : QDialog(owner), control(control), station(new QLineEdit(this)) {
    setObjectName(QStringLiteral("addstuff"));
    setWindowTitle(QStringLiteral("Manually Add Callsign"));
    auto* label = new QLabel(QStringLiteral("Callsign"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(station);
    station->setObjectName(QStringLiteral("Text1"));
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(station);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, [this] {
        this->control.addCheckIn(station->text());
        close();
    });
}
