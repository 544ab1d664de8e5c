#pragma once

#include <QDialog>

class PskNetControl;

// "Add Traffic to list": a traffic request the operator adds by hand.
class PskNetAddTrafficDialog : public QDialog {
    Q_OBJECT

public:
    PskNetAddTrafficDialog(PskNetControl& control, QWidget* owner);
};
