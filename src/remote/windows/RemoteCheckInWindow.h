#pragma once

#include "remote/RemoteCheckInService.h"

#include <QHash>
#include <QWidget>
#include <memory>

class MasterCallsignStore;

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

// "Remote Check-In": runs the remote check-in service while nets are open and shows the master
// record last asked for, the open net's shelter, the last senders and what was dropped.
class RemoteCheckInWindow : public QWidget {
    Q_OBJECT
public:
    explicit RemoteCheckInWindow(QWidget* parent = nullptr);

    RemoteCheckInService& service() { return *m_service; }
    // Shows the shelter of the net open now.
    void followOpenNet();

private:
    void listen(const Result<>& started);
    void openSettings();
    RemoteCheckInService::StoreOutcome storeCheckIns(const QStringList& callsigns);
    void showQueriedRecord(const QString& callsign, const QStringList& values);
    void showStatus();

    std::shared_ptr<MasterCallsignStore> m_master;
    RemoteCheckInService* m_service = nullptr;
    QString m_listening; // what the service says about its port
    QString m_problem;   // why the shelter cannot be shown or the settings not saved
    QHash<QString, QLineEdit*> m_masterBoxes;
    QHash<QString, QLineEdit*> m_shelterBoxes;
    QHash<QString, QCheckBox*> m_shelterChecks;
    QLabel* m_status = nullptr;
    QListWidget* m_senders = nullptr;
};
