#pragma once

#include <QDialog>

// The about window "frmAbout": title, version, the operator it is registered to and credits.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};
