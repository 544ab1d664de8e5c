#include "NetServerSettings.h"

#include "shell/AppFolders.h"

#include <QDir>
#include <QSettings>

namespace {
const QString hostKey = QStringLiteral("NetServer/host");
const QString portKey = QStringLiteral("NetServer/port");
const QString databaseKey = QStringLiteral("NetServer/database");
const QString userKey = QStringLiteral("NetServer/user");
const QString sslModeKey = QStringLiteral("NetServer/sslmode");
} // namespace

const QStringList& NetServerSettings::sslModes() {
    static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

Result<> NetServerSettings::check() const {
    if (host.trimmed().isEmpty()) {
        return Failure(QStringLiteral("No net server is set (Preferences, Net server)."));
    }
    if (port < 1 || port > 65535) {
        return Failure(QStringLiteral("The net server's port must lie between 1 and 65535."));
    }
    if (database.trimmed().isEmpty()) {
        return Failure(QStringLiteral("The net server's database is not set."));
    }
    if (!sslModes().contains(sslMode)) {
        return Failure(QStringLiteral("The TLS mode \"%1\" is not one of %2.")
                           .arg(sslMode, sslModes().join(QStringLiteral(", "))));
    }
    return Result<>::success();
}

QString NetServerSettings::connectOptions() const {
    return QStringLiteral("sslmode=%1;connect_timeout=5;application_name=quillrun").arg(sslMode);
}

QString NetServerSettings::description() const {
    return QStringLiteral("%1:%2, database \"%3\", user \"%4\"")
        .arg(host)
        .arg(port)
        .arg(database, user.isEmpty() ? QStringLiteral("(the login name)") : user);
}

QString NetServerSettings::defaultPath() {
    return QDir(AppFolders::applicationFolder()).filePath(QStringLiteral("netserver.ini"));
}

NetServerSettings NetServerSettings::load(const QString& path) {
    const QSettings file(path, QSettings::IniFormat);
    NetServerSettings settings;
    settings.host = file.value(hostKey).toString();
    settings.port = file.value(portKey, settings.port).toInt();
    settings.database = file.value(databaseKey, settings.database).toString();
    settings.user = file.value(userKey).toString();
    settings.sslMode = file.value(sslModeKey, settings.sslMode).toString();
    return settings;
}

Result<> NetServerSettings::save(const QString& path) const {
    // No server at all may be stored: it turns shared nets off.
    if (Result<> checked = check(); !checked && !host.trimmed().isEmpty()) {
        return checked;
    }
    QSettings file(path, QSettings::IniFormat);
    file.setValue(hostKey, host.trimmed());
    file.setValue(portKey, port);
    file.setValue(databaseKey, database.trimmed());
    file.setValue(userKey, user.trimmed());
    file.setValue(sslModeKey, sslMode);
    file.sync();
    if (file.status() != QSettings::NoError) {
        return Failure(QStringLiteral("The net server settings cannot be written to %1.")
                           .arg(QDir::toNativeSeparators(path)));
    }
    return {};
}
