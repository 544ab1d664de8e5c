#include "sharednet/NetServerCheck.h"
#include "support/PrivatePostgresServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// TLS to the net server: a private server on loopback with a certificate of the test's own.
// Requiring TLS connects and says it is in use; checking the certificate against the wrong
// authority refuses with the reason, and against the right one connects.
class NetServerTlsTest : public QObject {
    Q_OBJECT

private:
    PrivatePostgresServer m_server;
    QTemporaryDir m_certificates;

    QString pathOf(const QString& name) const { return m_certificates.filePath(name); }

    // A self-signed certificate for 127.0.0.1 and its key.
    static bool makeCertificate(const QString& certificate, const QString& key) {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    }

    NetServerSettings settings(const QString& sslMode) const {
        NetServerSettings settings;
        settings.host = PrivatePostgresServer::loopbackHost();
        settings.port = m_server.port();
        settings.user = PrivatePostgresServer::superuser();
        settings.database = QStringLiteral("postgres");
        settings.sslMode = sslMode;
        return settings;
    }

private slots:
    void initTestCase() {
        PRIVATE_POSTGRES_OR_FAIL(m_server);
        QVERIFY(makeCertificate(pathOf(QStringLiteral("server.crt")),
                                pathOf(QStringLiteral("server.key"))));
        QVERIFY(makeCertificate(pathOf(QStringLiteral("other.crt")),
                                pathOf(QStringLiteral("other.key"))));
        QVERIFY2(m_server.listenOnLoopbackWithTls(pathOf(QStringLiteral("server.crt")),
                                                  pathOf(QStringLiteral("server.key"))),
                 qPrintable(m_server.problem()));
    }

    void connectsOnlyAsTheModeAllows_data() {
        QTest::addColumn<QString>("sslMode");
        QTest::addColumn<QString>("trusted");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("require") << "require"
                                 << ""
                                 << "TLS: in use (TLSv1";
        QTest::newRow("verify-full, the server's own authority") << "verify-full"
                                                                 << "server.crt"
                                                                 << "TLS: in use (TLSv1";
        QTest::newRow("verify-full, another authority")
            << "verify-full"
            << "other.crt"
            << "not signed by an authority this machine trusts";
        // The server takes TCP only with TLS.
        QTest::newRow("disable") << "disable"
                                 << ""
                                 << "no encryption";
    }
    void connectsOnlyAsTheModeAllows() {
        QFETCH(QString, sslMode);
        QFETCH(QString, trusted);
        QFETCH(QString, outcome);
        qputenv("PGSSLROOTCERT",
                trusted.isEmpty() ? QByteArray("/nonexistent") : pathOf(trusted).toLocal8Bit());
        const Result<QString> checked = NetServerCheck::run(settings(sslMode));
        const QString text = checked.ok() ? checked.value() : checked.errorMessage();
        QVERIFY2(text.contains(outcome), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(NetServerTlsTest)
#include "test_net_server_tls.moc"
