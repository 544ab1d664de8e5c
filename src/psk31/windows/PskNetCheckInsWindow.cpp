#include "PskNetCheckInsWindow.h"

#include "PskNetAddCheckInDialog.h"
#include "PskNetAddTrafficDialog.h"
#include "PskNetPassTrafficDialog.h"
#include "psk31/terminal/PskNetControl.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QAction* namedAction(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QLabel* namedLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

PskNetCheckInsWindow::PskNetCheckInsWindow(PskNetControl& control, QWidget* parent)
    : QWidget(parent), control(control), checkIns(new QListWidget(this)),
      trafficRequests(new QListWidget(this)),
      checkInMenu(new QMenu(QStringLiteral("&Delete Checkin"), this)),
      trafficMenu(new QMenu(QStringLiteral("delete traffic"), this)) {
    setObjectName(QStringLiteral("Netcheckin"));
    setWindowTitle(QStringLiteral("Net Control "));
    checkIns->setObjectName(QStringLiteral("list1"));
    trafficRequests->setObjectName(QStringLiteral("List2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel("Label1", QStringLiteral("Check-Ins"), checkIns, this));
    layout->addWidget(checkIns, 3);
    layout->addWidget(namedLabel("Label2", QStringLiteral("Traffic"), trafficRequests, this));
    layout->addWidget(trafficRequests, 1);

    checkInMenu->setObjectName(QStringLiteral("menu_deletecheckin"));
    connect(namedAction(checkInMenu, "menu_checkout", QStringLiteral("Check Out Station")),
            &QAction::triggered, this, &PskNetCheckInsWindow::checkOutStation);
    connect(namedAction(checkInMenu, "menu_delete", QStringLiteral("Delete Checkin")),
            &QAction::triggered, this, &PskNetCheckInsWindow::deleteCheckIn);
    connect(namedAction(checkInMenu, "menu_addcheckin", QStringLiteral("Add Checkin")),
            &QAction::triggered, this, [this] { showOwned(addCheckInDialog(), 1000, 400); });
    connect(namedAction(checkInMenu, "menu_verifycheckin", QStringLiteral("Verify checkin")),
            &QAction::triggered, this, &PskNetCheckInsWindow::verifyCheckIn);

    trafficMenu->setObjectName(QStringLiteral("menu_deletetraffic"));
    connect(namedAction(trafficMenu, "menu_pass_traffic", QStringLiteral("Pass Traffic")),
            &QAction::triggered, this, &PskNetCheckInsWindow::passTraffic);
    connect(namedAction(trafficMenu, "menu_deltra", QStringLiteral("Delete Traffic Request")),
            &QAction::triggered, this, &PskNetCheckInsWindow::deleteTrafficRequest);
    connect(namedAction(trafficMenu, "menu_addtraffic", QStringLiteral("Add Traffic Request")),
            &QAction::triggered, this, [this] { showOwned(addTrafficDialog(), 200, 400); });
    connect(namedAction(trafficMenu, "menu_manualtraffic", QStringLiteral("Manually Pass Traffic")),
            &QAction::triggered, this, [this] { showOwned(passTrafficDialog(), 200, 400); });

    for (auto [list, menu] : {std::pair{checkIns, checkInMenu}, {trafficRequests, trafficMenu}}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, menu,
                [list, menu](const QPoint& point) {
                    menu->popup(list->viewport()->mapToGlobal(point));
                });
    }

    connect(&control, &PskNetControl::checkInsChanged, this, &PskNetCheckInsWindow::showCheckIns);
    connect(&control, &PskNetControl::trafficRequestsChanged, this,
            &PskNetCheckInsWindow::showTrafficRequests);
    control.clearLists();
}

void PskNetCheckInsWindow::showCheckIns() {
    const QString selected = selectedCheckIn();
    checkIns->clear();
    checkIns->addItems(control.checkIns().entries());
    const QList<QListWidgetItem*> same = checkIns->findItems(selected, Qt::MatchExactly);
    if (!selected.isEmpty() && !same.isEmpty()) {
        checkIns->setCurrentItem(same.first());
    }
}

void PskNetCheckInsWindow::showTrafficRequests() {
    const int row = trafficRequests->currentRow();
    trafficRequests->clear();
    trafficRequests->addItems(control.trafficRequests());
    if (row < trafficRequests->count()) {
        trafficRequests->setCurrentRow(row);
    }
}

QString PskNetCheckInsWindow::selectedCheckIn() const {
    const QListWidgetItem* item = checkIns->currentItem();
    return item != nullptr && item->isSelected() ? item->text() : QString();
}

void PskNetCheckInsWindow::checkOutStation() {
    control.checkOutStation(selectedCheckIn());
}

void PskNetCheckInsWindow::deleteCheckIn() {
    const QListWidgetItem* item = checkIns->currentItem();
    if (item != nullptr && item->isSelected()) {
        control.removeCheckIn(item->text());
    }
}

void PskNetCheckInsWindow::verifyCheckIn() {
    control.verifyCheckIn(selectedCheckIn());
}

void PskNetCheckInsWindow::passTraffic() {
    const QListWidgetItem* item = trafficRequests->currentItem();
    if (item == nullptr || !item->isSelected()) {
        return;
    }
    const QString request = item->text();
    const qsizetype split = request.indexOf(QLatin1Char('_'));
    PskNetPassTrafficDialog* dialog = passTrafficDialog();
    showOwned(dialog, 200, 400);
    dialog->setStations(request.left(split < 0 ? request.size() : split),
                        split < 0 ? QString() : request.mid(split + 1));
}

void PskNetCheckInsWindow::deleteTrafficRequest() {
    const QListWidgetItem* item = trafficRequests->currentItem();
    if (item != nullptr && item->isSelected()) {
        control.removeTrafficRequest(trafficRequests->currentRow());
    }
}

PskNetAddCheckInDialog* PskNetCheckInsWindow::addCheckInDialog() {
    if (!addCheckIn) {
        addCheckIn = new PskNetAddCheckInDialog(control, this);
    }
    return addCheckIn;
}

PskNetAddTrafficDialog* PskNetCheckInsWindow::addTrafficDialog() {
    if (!addTraffic) {
        addTraffic = new PskNetAddTrafficDialog(control, this);
    }
    return addTraffic;
}

PskNetPassTrafficDialog* PskNetCheckInsWindow::passTrafficDialog() {
    if (!passTrafficTo) {
        passTrafficTo = new PskNetPassTrafficDialog(control, this);
    }
    return passTrafficTo;
}

void PskNetCheckInsWindow::showOwned(QWidget* dialog, int rightTwips, int downTwips) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QScreen* display = screen();
    const auto pixels = [](int twips, qreal dotsPerInch) {
        return qRound(twips * dotsPerInch / 1440.0);
    };
    dialog->move(pos() + QPoint(pixels(rightTwips, display->logicalDotsPerInchX()),
                                pixels(downTwips, display->logicalDotsPerInchY())));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
