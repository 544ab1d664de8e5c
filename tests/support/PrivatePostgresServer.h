#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// A PostgreSQL cluster of the test's own: initdb in a temporary folder, the server listening
// only on a Unix socket in that folder (no TCP port unless a test asks for one on loopback, so
// tests of several developers never meet), stopped and removed at the end. The server refuses to
// run as root, so under root it runs as "nobody". Local connections are trusted: the superuser is
// "postgres".
class PrivatePostgresServer {
public:
    PrivatePostgresServer() {
        if (!m_folder.isValid()) {
            m_problem = QStringLiteral("no temporary folder");
            return;
        }
        m_binaries = findBinaries();
        if (m_binaries.isEmpty()) {
            m_problem = QStringLiteral("PostgreSQL server programs not found (scripts/setup "
                                       "installs postgresql)");
            return;
        }
        // Any port: the socket file's name carries it, and the socket folder is private.
        m_port = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(20000));
        QDir().mkpath(socketFolder());
        if (!giveToServerUser(m_folder.path()) || !giveToServerUser(socketFolder()) ||
            !run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"),
                  QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("trust"),
                  QStringLiteral("--no-sync"), QStringLiteral("-E"), QStringLiteral("UTF8")})) {
            return;
        }
        start();
    }
    ~PrivatePostgresServer() {
        if (m_running) {
            stop();
        }
    }
    PrivatePostgresServer(const PrivatePostgresServer&) = delete;
    PrivatePostgresServer& operator=(const PrivatePostgresServer&) = delete;

    // Empty when the server runs; otherwise what went wrong, with the server's own words.
    QString problem() const { return m_problem; }
    bool isRunning() const { return m_running; }
    // For a client: the socket folder is the host, as libpq takes it.
    QString host() const { return socketFolder(); }
    int port() const { return m_port; }
    static QString superuser() { return QStringLiteral("postgres"); }
    // For a client over TCP, once listenOnLoopbackWithTls() succeeded.
    static QString loopbackHost() { return QStringLiteral("127.0.0.1"); }

    // Restarts the server listening also on 127.0.0.1 (on a port free at the time) with TLS
    // only, from the PEM certificate and key given; false (with problem() set) when it fails.
    bool listenOnLoopbackWithTls(const QString& certificate, const QString& key) {
        const QString ownCertificate = m_folder.filePath(QStringLiteral("server.crt"));
        const QString ownKey = m_folder.filePath(QStringLiteral("server.key"));
        // TCP only with TLS; the first matching line decides.
        QFile hba(dataFolder() + QStringLiteral("/pg_hba.conf"));
        QByteArray rules;
        if (hba.open(QIODevice::ReadOnly)) {
            rules = "hostnossl all all all reject\nhostssl all all 127.0.0.1/32 trust\n" +
                    hba.readAll();
            hba.close();
        }
        if (rules.isEmpty() || !QFile::copy(certificate, ownCertificate) ||
            !QFile::copy(key, ownKey) || !giveToServerUser(ownCertificate) ||
            !giveToServerUser(ownKey) || !hba.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            hba.write(rules) != rules.size()) {
            m_problem = QStringLiteral("cannot give the server its certificate");
            return false;
        }
        hba.close();
        m_tcpOptions = QStringLiteral("-c listen_addresses=127.0.0.1 -c ssl=on -c "
                                      "ssl_cert_file=%1 -c ssl_key_file=%2")
                           .arg(ownCertificate, ownKey);
        if (m_running && !stop()) {
            return false;
        }
        m_port = freeLoopbackPort();
        return start();
    }

    bool start() {
        m_running =
            run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"),
                                           m_folder.filePath(QStringLiteral("server.log")),
                                           QStringLiteral("-w"), QStringLiteral("-o"),
                                           QStringLiteral("-k %1 -p %2 -c fsync=off %3")
                                               .arg(socketFolder())
                                               .arg(m_port)
                                               .arg(m_tcpOptions),
                                           QStringLiteral("start")});
        return m_running;
    }
    // Immediate mode: clients lose their connections at once, as when a server machine goes.
    bool stop() {
        const bool stopped =
            run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dataFolder(), QStringLiteral("-w"), QStringLiteral("-m"),
                 QStringLiteral("immediate"), QStringLiteral("stop")});
        m_running = !stopped;
        return stopped;
    }

    // SIGSTOP (or SIGCONT) to the server and every process it started: the server still
    // accepts connections and takes what clients send, but answers nothing, as a machine that
    // hangs or a network path that stops forwarding.
    bool pause() { return signalServer(SIGSTOP); }
    bool resume() { return signalServer(SIGCONT); }

    // Runs SQL as the superuser through psql; false (with problem() set) when it fails.
    bool runSql(const QString& sql, const QString& database = QStringLiteral("postgres")) {
        return run(QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), host(),
                    QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"),
                    superuser(), QStringLiteral("-d"), database, QStringLiteral("-c"), sql});
    }

private:
    bool signalServer(int signal) {
        QFile pidFile(dataFolder() + QStringLiteral("/postmaster.pid"));
        if (!m_running || !pidFile.open(QIODevice::ReadOnly)) {
            m_problem = QStringLiteral("the server is not running");
            return false;
        }
        const pid_t server = static_cast<pid_t>(pidFile.readLine().trimmed().toInt());
        QList<pid_t> processes{server};
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& entry : entries) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly)) {
                continue;
            }
            // pid (name) state ppid ...: the name may hold spaces, so count from its end.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields.at(1).toInt() == server) {
                processes << static_cast<pid_t>(entry.toInt());
            }
        }
        for (const pid_t process : processes) {
            if (::kill(process, signal) != 0 && process == server) {
                m_problem = QStringLiteral("cannot signal the server");
                return false;
            }
        }
        return true;
    }

    static int freeLoopbackPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
        if (probe >= 0) {
            ::close(probe);
        }
        return port;
    }

    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data")); }
    QString socketFolder() const { return m_folder.filePath(QStringLiteral("socket")); }

    static QString findBinaries() {
        const QDir versions(QStringLiteral("/usr/lib/postgresql"));
        const QStringList found =
            versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
        for (const QString& version : found) {
            const QString folder = versions.filePath(version + QStringLiteral("/bin"));
            if (QFile::exists(folder + QStringLiteral("/initdb"))) {
                return folder;
            }
        }
        return {};
    }

    static bool asRoot() { return ::geteuid() == 0; }

    bool giveToServerUser(const QString& path) {
        if (!asRoot()) {
            return true;
        }
        const passwd* user = ::getpwnam("nobody");
        const QByteArray name = QFile::encodeName(path);
        if (user == nullptr || ::chown(name.constData(), user->pw_uid, user->pw_gid) != 0 ||
            ::chmod(name.constData(), 0700) != 0) {
            m_problem = QStringLiteral("cannot give %1 to the user nobody").arg(path);
            return false;
        }
        return true;
    }

    bool run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_folder.path());
        const QString path = m_binaries + QLatin1Char('/') + program;
        if (asRoot()) {
            process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=nobody"),
                                                                 QStringLiteral("--regid=nogroup"),
                                                                 QStringLiteral("--clear-groups"),
                                                                 QStringLiteral("--"), path} +
                                                         arguments);
        } else {
            process.start(path, arguments);
        }
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            m_problem = program + QStringLiteral(" failed: ") +
                        QString::fromLocal8Bit(process.readAll()).trimmed();
            return false;
        }
        return true;
    }

    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/quillrun-pg-XXXXXX")};
    QString m_binaries;
    QString m_problem;
    int m_port = 0;
    bool m_running = false;
    QString m_tcpOptions = QStringLiteral("-c listen_addresses=''");
};

// Fails the calling test when the private server could not start (CI installs postgresql).
#define PRIVATE_POSTGRES_OR_FAIL(server)                                                           \
    QVERIFY2((server).isRunning(), qPrintable((server).problem()))
