#include "PskNetAddTrafficDialog.h"

#include "psk31/terminal/PskNetControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PskNetAddTrafficDialog::PskNetAddTrafficDialog(PskNetControl& control, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("addtraffic"));
    setWindowTitle(QStringLiteral("Add Traffic to list"));
    auto* from = new QLineEdit(this);
    from->setObjectName(QStringLiteral("Text1"));
    auto* to = new QLineEdit(this);
    to->setObjectName(QStringLiteral("Text2"));
    auto* fromLabel = new QLabel(QStringLiteral("Traffic From:"), this);
    fromLabel->setObjectName(QStringLiteral("Label1"));
    fromLabel->setBuddy(from);
    auto* toLabel = new QLabel(QStringLiteral("Traffic To:"), this);
    toLabel->setObjectName(QStringLiteral("Label2"));
    toLabel->setBuddy(to);
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("Command1"));
    add->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(toLabel, 0, 1);
    grid->addWidget(from, 1, 0);
    grid->addWidget(to, 1, 1);
    grid->addWidget(add, 2, 0);
    grid->addWidget(cancel, 2, 1);
    connect(add, &QPushButton::clicked, this, [this, &control, from, to] {
        control.addTrafficRequest(from->text(), to->text());
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}
