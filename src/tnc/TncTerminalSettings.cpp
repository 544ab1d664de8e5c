#include "TncTerminalSettings.h"

#include <QSettings>

const QString TncTerminalSettings::applicationName = QStringLiteral("TNC Terminal");

TncTerminalSettings TncTerminalSettings::load() {
    QSettings settingsStore(QSettings::UserScope, QStringLiteral("quillrun"), applicationName);
    settingsStore.beginGroup(QStringLiteral("Properties"));
    TncTerminalSettings loaded;
    loaded.settings = settingsStore.value(QStringLiteral("Settings")).toString();
    loaded.commPort = settingsStore.value(QStringLiteral("CommPort")).toString();
    loaded.handshaking = settingsStore.value(QStringLiteral("Handshaking")).toString();
    loaded.echo = settingsStore.value(QStringLiteral("Echo"))
                      .toString()
                      .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    return loaded;
}

Result<> TncTerminalSettings::save() const {
    QSettings settingsStore(QSettings::UserScope, QStringLiteral("quillrun"), applicationName);
    settingsStore.beginGroup(QStringLiteral("Properties"));
    settingsStore.setValue(QStringLiteral("Settings"), settings);
    settingsStore.setValue(QStringLiteral("CommPort"), commPort);
    settingsStore.setValue(QStringLiteral("Handshaking"), handshaking);
    settingsStore.setValue(QStringLiteral("Echo"),
                           echo ? QStringLiteral("True") : QStringLiteral("False"));
    settingsStore.endGroup();
    settingsStore.sync();
    if (settingsStore.status() != QSettings::NoError) {
        return Failure(QStringLiteral("The terminal settings could not be saved to %1")
                           .arg(settingsStore.fileName()));
    }
    return {};
}
