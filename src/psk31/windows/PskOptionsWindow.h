#pragma once

#include <QWidget>

class PskTerminalWindow;
class QButtonGroup;
class QGroupBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The PSK31 preferences "pskOptions": the settings record's fields for editing. Close stores
// them in "tonewick.ini" and applies them to the terminal's modem, the PTT line included; the
// window's own close control discards the edits. Owned by the terminal; UI thread only.
class PskOptionsWindow : public QWidget {
    Q_OBJECT

public:
    explicit PskOptionsWindow(PskTerminalWindow& terminal, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void closeAndApply();
    // Call signs and group names are kept in capitals once the operator leaves their box.
    void leaveBox(int index);
    void warn(const QString& message);
    QGroupBox* buildDevices();
    void fillDevices();

    PskTerminalWindow& terminal;
    QRadioButton* bpsk31 = nullptr;
    QRadioButton* qpsk63 = nullptr;
    QButtonGroup* ports = nullptr;
    QButtonGroup* lines = nullptr;
    QCheckBox* dock = nullptr;
    QSpinBox* watchdog = nullptr;
    QComboBox* soundInput = nullptr;
    QComboBox* soundOutput = nullptr;
    QComboBox* pttDevice = nullptr;
    QList<QLineEdit*> texts; // Text1..Text10
};
