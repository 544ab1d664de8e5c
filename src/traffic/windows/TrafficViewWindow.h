#pragma once

#include "RadiogramViewWindow.h"

#include <memory>

class MasterCallsignStore;
class QListView;
class QPushButton;
class QStringListModel;

// "trafficformview": an unsent radiogram, where the operator records how it was passed on and
// marks it sent (Manual Send), corrects it (Edit Message, Update Message) or deletes it.
class TrafficViewWindow : public RadiogramViewWindow {
    Q_OBJECT
public:
    explicit TrafficViewWindow(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setActionsEnabled(bool enabled) override;
    QStringList savedLines() const override;
    bool hasUnstoredTyping() const override;

private:
    void buildControls();
    void passedToChanged();
    void takeCallsign();
    void takePrecedence();
    void openPrecedenceList();
    // Enter, blank and Tab take the precedence chosen; Shift+Tab goes back, Esc moves on.
    bool precedenceListKey(int key);
    void manualSend();
    void editMessage();
    void updateMessage();
    void writePacketSendFile();

    std::shared_ptr<MasterCallsignStore> m_master; // held while open: its index is read once
    QListView* m_callsignList = nullptr;           // list1
    QStringListModel* m_callsignModel = nullptr;
    QListView* m_precedenceList = nullptr; // List2
    QPushButton* m_manualSend = nullptr;   // Command1
    QPushButton* m_cancel = nullptr;       // Command2
    QPushButton* m_update = nullptr;       // Command3
    QPushButton* m_edit = nullptr;         // Command4
};
