#pragma once

#include <QPointer>
#include <QWidget>

class PskNetAddCheckInDialog;
class PskNetAddTrafficDialog;
class PskNetControl;
class PskNetPassTrafficDialog;
class QListWidget;
class QMenu;

// "Net Control ": the net control station's lists of check-ins and traffic requests, each with
// a pop-up menu on the right mouse button. The lists start empty with each window.
class PskNetCheckInsWindow : public QWidget {
    Q_OBJECT

public:
    explicit PskNetCheckInsWindow(PskNetControl& control, QWidget* parent = nullptr);

private:
    void showCheckIns();
    void showTrafficRequests();
    QString selectedCheckIn() const;
    void checkOutStation();
    void deleteCheckIn();
    void verifyCheckIn();
    void passTraffic();
    void deleteTrafficRequest();
    PskNetAddCheckInDialog* addCheckInDialog();
    PskNetAddTrafficDialog* addTrafficDialog();
    PskNetPassTrafficDialog* passTrafficDialog();
    // Shows a dialog this window owns, offset in twips from this window's corner.
    void showOwned(QWidget* dialog, int rightTwips, int downTwips);

    PskNetControl& control;
    QListWidget* checkIns;
    QListWidget* trafficRequests;
    QMenu* checkInMenu;
    QMenu* trafficMenu;
    QPointer<PskNetAddCheckInDialog> addCheckIn;
    QPointer<PskNetAddTrafficDialog> addTraffic;
    QPointer<PskNetPassTrafficDialog> passTrafficTo;
};
