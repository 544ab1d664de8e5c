#pragma once

#include "net/NetSession.h"

#include <QWidget>

class EntryRow;
class NetSessionCommands;
class QPushButton;

// The row of command buttons under the net window's entry row: Add Record and Update Call
// (the entry row's own), +Traffic, and Start, End, Lock and Close Net. Close Net closes the
// window the row is in. UI thread only.
class NetCommandRow : public QWidget {
    Q_OBJECT
public:
    NetCommandRow(EntryRow& entryRow, NetSessionCommands& commands, QWidget* parent);

    // Enables the buttons as the session's state allows.
    void follow(const NetSession::Controls& controls, NetSession::State state);
    // Close Net is pressed only where the net may be closed.
    bool closeAllowed() const;

private:
    QPushButton* m_addRecord = nullptr;
    QPushButton* m_startNet = nullptr;
    QPushButton* m_endNet = nullptr;
    QPushButton* m_lockNet = nullptr;
    QPushButton* m_closeNet = nullptr;
};
