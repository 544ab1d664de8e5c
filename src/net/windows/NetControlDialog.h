#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

// The net control dialog "ncs" that follows the creation of a net: the net control station,
// the frequency and whether the net keeps UTC or local time. Ok writes them into the new net
// folder (NetFolder) and opens the net window.
class NetControlDialog : public QDialog {
    Q_OBJECT
public:
    explicit NetControlDialog(QWidget* parent = nullptr);

    // Ok; on a failure to write a message says why and the dialog stays open.
    bool confirm();
    // Esc closes the dialog as its close box does, so the operator is back at the launcher.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* m_callsign = nullptr;
    QLineEdit* m_frequency = nullptr;
    QRadioButton* m_utc = nullptr;
    QRadioButton* m_local = nullptr;
    bool m_confirmed = false;
};
