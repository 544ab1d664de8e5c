#pragma once

#include <QDialog>

class PskNetControl;
class QLineEdit;

// "Manually Add Callsign": a check-in the operator adds to the list by hand; nothing is sent and
// the net log is not touched.
class PskNetAddCheckInDialog : public QDialog {
    Q_OBJECT

public:
    PskNetAddCheckInDialog(PskNetControl& control, QWidget* owner);

private:
    PskNetControl& control;
    QLineEdit* station;
};
