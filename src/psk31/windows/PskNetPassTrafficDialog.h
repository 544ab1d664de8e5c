#pragma once

#include <QDialog>

class PskNetControl;
class QLineEdit;

// "Pass Trafffic": tells two stations over the air to pass traffic, with a line of its own.
class PskNetPassTrafficDialog : public QDialog {
    Q_OBJECT

public:
    PskNetPassTrafficDialog(PskNetControl& control, QWidget* owner);

    // The stations of a traffic request; the focus goes to the extra text.
    void setStations(const QString& from, const QString& to);

private:
    QLineEdit* from;
    QLineEdit* to;
    QLineEdit* text;
};
