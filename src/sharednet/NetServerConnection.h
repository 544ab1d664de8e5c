#pragma once

#include "NetServerProbe.h"
#include "NetServerSettings.h"
#include "StatementDeadline.h"
#include "shell/Result.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QVariantList>
#include <functional>

// One position's connection to the net server (PostgreSQL through QPSQL). UI thread only: the
// driver delivers notifications through the event loop.
//
// It listens on the shared-net channel; every write of a shared net notifies it inside its
// transaction, so the notification goes out only once the write is committed. A heartbeat on a
// connection of its own, which never waits on this thread, notices a lost or silent server;
// then every statement is refused with a failure (nothing is pretended stored) and the
// connection tries again by itself until the server answers. A statement the server leaves
// unanswered past the time limit is cut off and fails as on a lost server, so a silent server
// holds this thread at most that long.
class NetServerConnection : public QObject {
    Q_OBJECT
public:
    static constexpr const char* channel = "quillrun_net";

    // password: empty to leave it to libpq (~/.pgpass, service file, trust).
    explicit NetServerConnection(NetServerSettings settings, QString password = {},
                                 QObject* parent = nullptr);
    ~NetServerConnection() override;

    Result<> open();
    bool isConnected() const { return m_connected; }
    const NetServerSettings& settings() const { return m_settings; }
    // The server process of this connection (to tell one's own notifications apart).
    int serverProcessId() const { return m_serverProcessId; }

    // One statement with bound values. A failure that turns out to be a lost server marks the
    // connection lost.
    Result<QSqlQuery> execute(const QString& sql, const QVariantList& values = {});
    // Runs the work in one transaction: committed when it succeeds, rolled back otherwise.
    // Success only after the server confirmed the commit.
    Result<> inTransaction(const std::function<Result<>()>& work);
    // Sends a payload on the channel; inside a transaction it goes out at commit.
    Result<> notify(const QString& payload);

    // Heartbeat and retry intervals (tests make them short).
    void setCheckInterval(int milliseconds);
    // How long the server may take to answer a statement or the heartbeat.
    void setTimeLimit(int milliseconds);

signals:
    void notified(const QString& payload, bool fromThisConnection);
    void connectionLost(const QString& reason);
    void reconnected();

private:
    Result<> connectDriver();
    // Runs one blocking driver call under the time limit; false when it failed.
    bool guarded(const std::function<bool()>& call);
    // After a failed call: whether the connection is gone, and if so says so.
    void checkAlive(const QString& reason);
    void markLost(const QString& reason);
    void heartbeat();
    void serverAnswered();
    void tryReconnect();
    Result<> refusedWhileLost() const;

    NetServerSettings m_settings;
    QString m_password;
    QString m_connectionName;
    bool m_connected = false;
    int m_serverProcessId = 0;
    QString m_lostReason;
    int m_socket = -1;
    bool m_cut = false;
    QTimer m_heartbeat;
    NetServerProbe m_probe;
    StatementDeadline m_deadline;
};
