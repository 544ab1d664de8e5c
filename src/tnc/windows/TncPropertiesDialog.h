#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class TncTerminalWindow;

// "frmProperties", the terminal's port dialog: port, speed, parity, data bits, stop bits, flow
// control and echo. OK applies the changes to the port step by step; a step that fails leaves
// the dialog open with nothing saved, and a port that could not be changed is set back.
class TncPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TncPropertiesDialog(TncTerminalWindow& terminal, QWidget* parent = nullptr);

    // OK: false when a step failed and the dialog stays open.
    bool applyChanges();

private:
    void loadPropertySettings();
    bool changePort(const QString& commPort);
    void showProblem(const QString& text);
    QString chosenCommPort() const;

    TncTerminalWindow& m_terminal;
    QComboBox* m_port = nullptr;
    QComboBox* m_speed = nullptr;
    QComboBox* m_dataBits = nullptr;
    QComboBox* m_parity = nullptr;
    QComboBox* m_stopBits = nullptr;
    QButtonGroup* m_flow = nullptr;
    QButtonGroup* m_echo = nullptr;
};
