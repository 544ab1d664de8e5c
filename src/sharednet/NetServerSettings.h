#pragma once

#include "shell/Result.h"

#include <QString>
#include <QStringList>

// Where the shared nets live: a PostgreSQL server. No password is kept here: libpq's own
// ~/.pgpass (or PGPASSFILE) and service file work through the driver, and otherwise the
// operator types it once per run (NetServerPassword).
struct NetServerSettings {
    QString host; // a name, an address, or a Unix-socket folder
    int port = 5432;
    QString database = QStringLiteral("quillrun");
    QString user;
    QString sslMode = QStringLiteral("prefer"); // libpq's sslmode

    static const QStringList& sslModes();

    // Whether these settings can be used, or why not. The TLS mode goes into the driver's
    // option string as it is, so only libpq's own words pass.
    [[nodiscard]] Result<> check() const;

    // The driver's option string: the TLS mode, a connect timeout and the program's name.
    QString connectOptions() const;
    // "host:port, database "x", user "y"" for messages.
    QString description() const;

    // The settings file of this machine (netserver.ini in the application folder).
    static QString defaultPath();
    static NetServerSettings load(const QString& path = defaultPath());
    [[nodiscard]] Result<> save(const QString& path = defaultPath()) const;

    bool operator==(const NetServerSettings&) const = default;
};
