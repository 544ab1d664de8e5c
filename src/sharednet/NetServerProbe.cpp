#include "NetServerProbe.h"

#include <libpq-fe.h>
#include <utility>

NetServerProbe::NetServerProbe(NetServerSettings settings, QString password, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_password(std::move(password)) {
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setInterval(5000);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        finish(QStringLiteral("the server did not answer within %1 s")
                   .arg(m_timeLimit.interval() / 1000.0, 0, 'g', 2));
    });
}

NetServerProbe::~NetServerProbe() {
    m_notifier.reset();
    if (m_connection != nullptr) {
        PQfinish(m_connection);
    }
}

void NetServerProbe::setTimeLimit(int milliseconds) {
    m_timeLimit.setInterval(milliseconds);
}

void NetServerProbe::check() {
    if (isChecking()) {
        return;
    }
    m_timeLimit.start();
    // Answers arrive through the event loop, so the caller always returns first.
    QTimer::singleShot(0, this, [this] {
        if (m_connection == nullptr) {
            startConnecting();
        } else {
            ask();
        }
    });
    m_stage = m_connection == nullptr ? Stage::Connecting : Stage::Asking;
}

void NetServerProbe::startConnecting() {
    const QByteArray host = m_settings.host.trimmed().toUtf8();
    const QByteArray port = QByteArray::number(m_settings.port);
    const QByteArray database = m_settings.database.trimmed().toUtf8();
    const QByteArray user = m_settings.user.trimmed().toUtf8();
    const QByteArray password = m_password.toUtf8();
    const QByteArray sslMode = m_settings.sslMode.toUtf8();
    QList<const char*> keys{"host", "port", "dbname", "sslmode", "application_name"};
    QList<const char*> values{host.constData(), port.constData(), database.constData(),
                              sslMode.constData(), "quillrun heartbeat"};
    if (!user.isEmpty()) {
        keys << "user";
        values << user.constData();
    }
    if (!password.isEmpty()) {
        keys << "password";
        values << password.constData();
    }
    keys << nullptr;
    values << nullptr;
    m_connection = PQconnectStartParams(keys.constData(), values.constData(), 0);
    if (m_connection == nullptr) {
        finish(QStringLiteral("out of memory"));
        return;
    }
    if (PQstatus(m_connection) == CONNECTION_BAD) {
        finish(libpqReason());
        return;
    }
    m_stage = Stage::Connecting;
    watch(true);
}

void NetServerProbe::continueConnecting() {
    switch (PQconnectPoll(m_connection)) {
    case PGRES_POLLING_READING:
        watch(false);
        return;
    case PGRES_POLLING_WRITING:
        watch(true);
        return;
    case PGRES_POLLING_OK:
        ask();
        return;
    default:
        finish(libpqReason());
        return;
    }
}

void NetServerProbe::ask() {
    m_stage = Stage::Asking;
    if (PQsetnonblocking(m_connection, 1) != 0 || PQsendQuery(m_connection, "SELECT 1") == 0) {
        finish(libpqReason());
        return;
    }
    const int flushed = PQflush(m_connection);
    if (flushed < 0) {
        finish(libpqReason());
        return;
    }
    watch(flushed == 1);
}

void NetServerProbe::readAnswer() {
    if (PQflush(m_connection) == 1) {
        watch(true);
        return;
    }
    if (PQconsumeInput(m_connection) == 0) {
        finish(libpqReason());
        return;
    }
    QString failure;
    while (PQisBusy(m_connection) == 0) {
        PGresult* result = PQgetResult(m_connection);
        if (result == nullptr) {
            finish(failure);
            return;
        }
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            failure = QString::fromUtf8(PQresultErrorMessage(result)).simplified();
        }
        PQclear(result);
    }
    watch(false);
}

void NetServerProbe::watch(bool forWriting) {
    const int socket = PQsocket(m_connection);
    if (socket < 0) {
        finish(libpqReason());
        return;
    }
    const QSocketNotifier::Type type = forWriting ? QSocketNotifier::Write : QSocketNotifier::Read;
    // libpq may open a new socket while connecting (TLS refused, the next address).
    if (!m_notifier || m_notifier->socket() != socket || m_notifier->type() != type) {
        if (m_notifier) {
            m_notifier->setEnabled(false);
            m_notifier.release()->deleteLater();
        }
        m_notifier = std::make_unique<QSocketNotifier>(socket, type);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &NetServerProbe::socketReady);
    }
    m_notifier->setEnabled(true);
}

void NetServerProbe::socketReady() {
    m_notifier->setEnabled(false);
    if (m_stage == Stage::Connecting) {
        continueConnecting();
    } else if (m_stage == Stage::Asking) {
        readAnswer();
    }
}

void NetServerProbe::finish(const QString& failure) {
    m_timeLimit.stop();
    m_stage = Stage::Idle;
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    if (failure.isEmpty()) {
        emit answered();
        return;
    }
    // A connection that failed, or that the server left unanswered, is not asked again.
    if (m_connection != nullptr) {
        PQfinish(m_connection);
        m_connection = nullptr;
    }
    emit failed(failure);
}

QString NetServerProbe::libpqReason() const {
    const QString reason =
        m_connection == nullptr ? QString() : QString::fromUtf8(PQerrorMessage(m_connection));
    return reason.simplified().isEmpty() ? QStringLiteral("the connection failed")
                                         : reason.simplified();
}
