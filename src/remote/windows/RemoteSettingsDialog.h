#pragma once

#include "remote/RemoteSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// "Remote Check-In Settings": the ports, whom to hear, what replies share and how much one
// sender may log. OK keeps the settings only when the list of networks can be read.
class RemoteSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RemoteSettingsDialog(const RemoteSettings& settings, QWidget* parent = nullptr);

    RemoteSettings settings() const;

    void accept() override;

private:
    RemoteSettings m_settings; // what the dialog does not show stays as it was
    QSpinBox* m_listenPort = nullptr;
    QSpinBox* m_replyPort = nullptr;
    QRadioButton* m_local = nullptr;
    QRadioButton* m_any = nullptr;
    QRadioButton* m_list = nullptr;
    QLineEdit* m_networks = nullptr;
    QCheckBox* m_shareContacts = nullptr;
    QSpinBox* m_duplicateWindow = nullptr;
    QSpinBox* m_rateLimit = nullptr;
    QCheckBox* m_addUnknown = nullptr;
};
