#include "NetServerConnection.h"

#include "SharedNetLog.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <libpq-fe.h>
#include <utility>

Q_LOGGING_CATEGORY(sharedNetLog, "quillrun.sharednet")

namespace {
QString uniqueConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("quillrun-netserver-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString driverText(const QSqlError& error) {
    const QString text = error.databaseText().simplified();
    return text.isEmpty() ? error.text().simplified() : text;
}

// libpq's words for a refused certificate name no remedy; the operator needs one.
QString connectionFailure(const QSqlError& error) {
    QString reason = driverText(error);
    if (reason.contains(QLatin1String("certificate verify failed"))) {
        reason += QStringLiteral(" The server's certificate is not signed by an authority this "
                                 "machine trusts (~/.postgresql/root.crt or PGSSLROOTCERT).");
    }
    return reason;
}

PGconn* libpqConnection(const QSqlDatabase& database) {
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // Qt 6 names the type after the structure behind libpq's typedef.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 &&
                              qstrcmp(handle.typeName(), "pg_conn*") != 0)) {
        return nullptr;
    }
    return *static_cast<PGconn* const*>(handle.constData());
}
} // namespace

NetServerConnection::NetServerConnection(NetServerSettings settings, QString password,
                                         QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_password(std::move(password)),
      m_connectionName(uniqueConnectionName()), m_probe(m_settings, m_password) {
    m_heartbeat.setInterval(1000);
    connect(&m_heartbeat, &QTimer::timeout, this, &NetServerConnection::heartbeat);
    connect(&m_probe, &NetServerProbe::answered, this, &NetServerConnection::serverAnswered);
    connect(&m_probe, &NetServerProbe::failed, this, [this](const QString& reason) {
        if (m_connected) {
            markLost(reason);
        } else {
            m_lostReason = reason;
        }
    });
    setTimeLimit(5000);
}

NetServerConnection::~NetServerConnection() {
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        if (database.isValid()) {
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void NetServerConnection::setCheckInterval(int milliseconds) {
    m_heartbeat.setInterval(milliseconds);
}

void NetServerConnection::setTimeLimit(int milliseconds) {
    m_probe.setTimeLimit(milliseconds);
    m_deadline.setLimit(std::chrono::milliseconds(milliseconds));
}

Result<> NetServerConnection::open() {
    if (Result<> checked = m_settings.check(); !checked) {
        return checked;
    }
    if (Result<> connected = connectDriver(); !connected) {
        return connected;
    }
    m_connected = true;
    m_heartbeat.start();
    return {};
}

Result<> NetServerConnection::connectDriver() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        return Failure(QStringLiteral("The PostgreSQL driver of Qt (QPSQL, Debian package "
                                      "libqt6sql6-psql) is not installed."));
    }
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    if (!database.isValid()) {
        database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    }
    database.close();
    database.setHostName(m_settings.host.trimmed());
    database.setPort(m_settings.port);
    database.setDatabaseName(m_settings.database.trimmed());
    database.setUserName(m_settings.user.trimmed());
    database.setPassword(m_password);
    database.setConnectOptions(m_settings.connectOptions());
    if (!database.open()) {
        return Failure(QStringLiteral("Cannot connect to the net server %1: %2")
                           .arg(m_settings.description(), connectionFailure(database.lastError())));
    }
    QSqlDriver* driver = database.driver();
    disconnect(driver, nullptr, this, nullptr);
    connect(driver, &QSqlDriver::notification, this,
            [this](const QString& name, QSqlDriver::NotificationSource source,
                   const QVariant& payload) {
                if (name == QLatin1String(channel)) {
                    emit notified(payload.toString(), source == QSqlDriver::SelfSource);
                }
            });
    if (!driver->subscribeToNotification(QLatin1String(channel))) {
        database.close();
        return Failure(QStringLiteral("The net server %1 accepted the connection but not the "
                                      "live updates: %2")
                           .arg(m_settings.description(), driverText(driver->lastError())));
    }
    const PGconn* handle = libpqConnection(database);
    m_socket = handle != nullptr ? PQsocket(handle) : -1;
    m_serverProcessId = handle != nullptr ? PQbackendPID(handle) : 0;
    return {};
}

bool NetServerConnection::guarded(const std::function<bool()>& call) {
    if (m_socket >= 0) {
        m_deadline.arm(m_socket);
    }
    const bool done = call();
    m_cut = m_socket >= 0 && m_deadline.disarm();
    return done;
}

Result<> NetServerConnection::refusedWhileLost() const {
    return Failure(QStringLiteral("The net server is not connected (%1); nothing was stored. "
                                  "Reconnecting by itself.")
                       .arg(m_lostReason.isEmpty() ? QStringLiteral("not opened") : m_lostReason));
}

Result<QSqlQuery> NetServerConnection::execute(const QString& sql, const QVariantList& values) {
    if (!m_connected) {
        return *refusedWhileLost().failure();
    }
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // The server prepares only queries and row changes; a statement without values (a table
    // made by a schema step) runs as it is.
    const bool ran = guarded([&] {
        if (values.isEmpty()) {
            return query.exec(sql);
        }
        if (!query.prepare(sql)) {
            return false;
        }
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        return query.exec();
    });
    if (!ran) {
        const QString reason = driverText(query.lastError());
        checkAlive(reason);
        return Failure(m_connected ? reason : refusedWhileLost().errorMessage());
    }
    return query;
}

Result<> NetServerConnection::inTransaction(const std::function<Result<>()>& work) {
    if (!m_connected) {
        return refusedWhileLost();
    }
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    if (!guarded([&] { return database.transaction(); })) {
        const QString reason = driverText(database.lastError());
        checkAlive(reason);
        return Failure(m_connected ? reason : refusedWhileLost().errorMessage());
    }
    if (Result<> done = work(); !done) {
        // A rollback that fails leaves nothing behind either: the server drops the transaction.
        if (m_connected && !guarded([&] { return database.rollback(); })) {
            qCWarning(sharedNetLog) << "rollback failed:" << driverText(database.lastError());
        }
        return done;
    }
    if (!guarded([&] { return database.commit(); })) {
        const QString reason = driverText(database.lastError());
        checkAlive(reason);
        return Failure(QStringLiteral("The net server did not confirm storing it: %1")
                           .arg(m_connected ? reason : refusedWhileLost().errorMessage()));
    }
    return {};
}

Result<> NetServerConnection::notify(const QString& payload) {
    Result<QSqlQuery> sent =
        execute(QStringLiteral("SELECT pg_notify(?, ?)"), {QString::fromLatin1(channel), payload});
    if (!sent) {
        return *sent.failure();
    }
    return {};
}

void NetServerConnection::checkAlive(const QString& reason) {
    if (!m_connected) {
        return;
    }
    if (m_cut) {
        markLost(QStringLiteral("the server did not answer within %1 s")
                     .arg(m_probe.timeLimit() / 1000.0, 0, 'g', 2));
        return;
    }
    // libpq marks the connection bad once it saw it end; an error the server sent over a
    // living connection (a refused row) leaves it good.
    const PGconn* handle = libpqConnection(QSqlDatabase::database(m_connectionName, false));
    if (handle == nullptr || PQstatus(handle) == CONNECTION_BAD) {
        markLost(reason);
    }
}

void NetServerConnection::markLost(const QString& reason) {
    m_connected = false;
    m_lostReason = reason.isEmpty() ? QStringLiteral("the server does not answer") : reason;
    QSqlDatabase::database(m_connectionName, false).close();
    m_socket = -1;
    qCWarning(sharedNetLog) << "net server lost:" << m_lostReason;
    emit connectionLost(m_lostReason);
}

void NetServerConnection::heartbeat() {
    m_probe.check();
}

void NetServerConnection::serverAnswered() {
    if (!m_connected) {
        tryReconnect();
    }
}

void NetServerConnection::tryReconnect() {
    // The heartbeat just had an answer, so connecting does not wait on a silent server.
    if (Result<> connected = connectDriver(); !connected) {
        m_lostReason = connected.errorMessage();
        return;
    }
    m_connected = true;
    m_lostReason.clear();
    emit reconnected();
}
