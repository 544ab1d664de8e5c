#pragma once

#include <QWidget>

class PskNetControl;
class QLineEdit;

// "Net Member": a member station checks in, checks out, asks to pass traffic to the station in
// Text1, or calls it.
class PskNetMemberWindow : public QWidget {
    Q_OBJECT

public:
    explicit PskNetMemberWindow(PskNetControl& control, QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PskNetControl& control;
    QLineEdit* station;
};
