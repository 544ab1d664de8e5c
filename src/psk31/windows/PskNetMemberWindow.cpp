#include "PskNetMemberWindow.h"

#include "PskNetSendButton.h"
#include "psk31/terminal/PskNetControl.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

PskNetMemberWindow::PskNetMemberWindow(PskNetControl& control, QWidget* parent)
    : QWidget(parent), control(control), station(new QLineEdit(this)) {
    setObjectName(QStringLiteral("net_member"));
    setWindowTitle(QStringLiteral("Net Member"));
    QPushButton* checkIn = namedButton("Command1", QStringLiteral("Check &In"), this);
    QPushButton* checkOut = namedButton("Command2", QStringLiteral("Check &Out"), this);
    QPushButton* trafficFor = namedButton("Command3", QStringLiteral("&Traffic for"), this);
    QPushButton* callStation = namedButton("Command4", QStringLiteral("&Call Station"), this);
    station->setObjectName(QStringLiteral("Text1"));
    station->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(checkIn, 0, 0);
    grid->addWidget(checkOut, 1, 0);
    grid->addWidget(trafficFor, 0, 1);
    grid->addWidget(callStation, 0, 2);
    grid->addWidget(station, 1, 1, 1, 2);
    setTabOrder(station, checkIn);

    sendOnClick(checkIn, control, PskNetCommand::CheckIn);
    sendOnClick(checkOut, control, PskNetCommand::CheckOut);
    connect(trafficFor, &QPushButton::clicked, this,
            [this] { this->control.sendTrafficRequest(station->text()); });
    connect(callStation, &QPushButton::clicked, this,
            [this] { this->control.callStation(station->text()); });
}

bool PskNetMemberWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == station && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // After the click that brought the focus has placed the caret.
        QTimer::singleShot(0, station, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}
