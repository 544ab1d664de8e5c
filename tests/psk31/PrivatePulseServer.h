#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A PulseAudio server of the test's own, in a temporary folder with its own home, runtime folder
// and socket, so tests of several developers run side by side. The script loads the devices;
// the socket is loaded last, so once it exists the devices are in place.
class PrivatePulseServer {
public:
    ~PrivatePulseServer() { stop(); }

    // An empty string when the server runs and PULSE_SERVER points at it, else why not.
    QString start(const QByteArray& deviceScript) {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty())
            return QStringLiteral("pulseaudio is not installed (scripts/setup installs it)");
        const QString socket = folder.filePath(QStringLiteral("pulse.sock"));
        QFile script(folder.filePath(QStringLiteral("devices.pa")));
        if (!script.open(QIODevice::WriteOnly))
            return QStringLiteral("the device script cannot be written");
        script.write(deviceScript +
                     "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                     socket.toUtf8() + "\n");
        script.close();
        QDir(folder.path()).mkpath(QStringLiteral("runtime"));
        QDir(folder.path()).mkpath(QStringLiteral("home"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"),
                           folder.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           folder.filePath(QStringLiteral("runtime")));
        environment.remove(QStringLiteral("PULSE_SERVER"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        server.setProcessEnvironment(environment);
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(pulseaudio,
                     {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                      QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                      QStringLiteral("-n"), QStringLiteral("-F"), script.fileName()});
        if (!server.waitForStarted())
            return QStringLiteral("pulseaudio could not be started");
        const bool listening = QTest::qWaitFor(
            [&] { return QFile::exists(socket) || server.state() == QProcess::NotRunning; }, 15000);
        if (!listening || !QFile::exists(socket))
            return QStringLiteral("pulseaudio did not come up: ") +
                   QString::fromLocal8Bit(server.readAll()).right(400);
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        return {};
    }

    void stop() {
        if (server.state() == QProcess::NotRunning)
            return;
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished();
    }

private:
    QTemporaryDir folder;
    QProcess server;
};
