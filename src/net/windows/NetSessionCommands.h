#pragma once

#include "net/NetSession.h"

#include <QObject>
#include <memory>

class QWidget;

// The open net's session and the commands that start, end, lock and unlock it, from the net
// window's buttons, its menus and the entry row. A command the session refuses or cannot store
// says why in a box over the window and changes nothing. UI thread only.
class NetSessionCommands : public QObject {
    Q_OBJECT
public:
    // window: where problems show, and whose title carries the start line.
    explicit NetSessionCommands(QWidget& window);
    ~NetSessionCommands() override;

    // The session of a net just opened, or none (null) while no net is open.
    void setSession(std::unique_ptr<NetSession> session);
    NetSession* session() const { return m_session.get(); }

    void startNet();
    // The start the entry row asks for when the operator begins typing a check-in; only while
    // the net may be started.
    void startAutomatically();
    void endNet();
    void lockNet();
    void unlockNet();
    // Asks, when the net is running, whether to end it and close; a Yes ends the net.
    bool mayClose();

signals:
    // The session's state changed: the window's controls follow it.
    void stateChanged();
    // Start Net was pressed and the net started: the operator types the first check-in.
    void startedByOperator();
    // The net was locked or unlocked: the window reads the net again.
    void lockChanged();

private:
    // Runs the step; on failure shows why and returns false.
    bool succeeded(const Result<>& step);

    QWidget& m_window;
    std::unique_ptr<NetSession> m_session;
};
