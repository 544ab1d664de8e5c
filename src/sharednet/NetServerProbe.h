#pragma once

#include "NetServerSettings.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

struct pg_conn;

// Asks the net server one cheap question over a connection of its own without ever waiting on
// the calling thread: libpq's non-blocking calls, driven by the socket's readiness through the
// event loop, and a time limit after which a silent server counts as gone. UI thread only.
class NetServerProbe : public QObject {
    Q_OBJECT
public:
    // password: empty to leave it to libpq (~/.pgpass, service file, trust).
    NetServerProbe(NetServerSettings settings, QString password, QObject* parent = nullptr);
    ~NetServerProbe() override;

    void setTimeLimit(int milliseconds);
    int timeLimit() const { return m_timeLimit.interval(); }
    // Starts one check unless one is under way; answered() or failed() follows, never before
    // this returns.
    void check();
    bool isChecking() const { return m_stage != Stage::Idle; }

signals:
    void answered();
    void failed(const QString& reason);

private:
    enum class Stage { Idle, Connecting, Asking };

    void startConnecting();
    void ask();
    void continueConnecting();
    void readAnswer();
    void watch(bool forWriting);
    void socketReady();
    void finish(const QString& failure);
    QString libpqReason() const;

    NetServerSettings m_settings;
    QString m_password;
    pg_conn* m_connection = nullptr;
    Stage m_stage = Stage::Idle;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_timeLimit;
};
