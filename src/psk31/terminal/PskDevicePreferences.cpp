#include "PskDevicePreferences.h"

#include "MonitorSources.h"
#include "psk31/PttLine.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSerialPortInfo>
#include <QSettings>

namespace {

const QString InputKey = QStringLiteral("audio/input");
const QString OutputKey = QStringLiteral("audio/output");

QString portKey(int port) {
    return QStringLiteral("ptt/port%1").arg(port);
}

QStringList descriptions(const QList<QAudioDevice>& devices) {
    QStringList names;
    for (const QAudioDevice& device : devices)
        names << device.description();
    return names;
}

} // namespace

QString PskDevicePreferences::soundInput() {
    return QSettings().value(InputKey).toString();
}

QString PskDevicePreferences::soundOutput() {
    return QSettings().value(OutputKey).toString();
}

void PskDevicePreferences::setSoundDevices(const QString& input, const QString& output) {
    QSettings settings;
    settings.setValue(InputKey, input);
    settings.setValue(OutputKey, output);
}

QString PskDevicePreferences::pttDevice(int port) {
    return PttLine::deviceFor(port);
}

void PskDevicePreferences::setPttDevice(int port, const QString& device) {
    if (port >= 1 && port <= 4 && !device.trimmed().isEmpty())
        QSettings().setValue(portKey(port), device.trimmed());
}

QStringList PskDevicePreferences::soundInputs() {
    QStringList inputs = descriptions(QMediaDevices::audioInputs());
    for (const MonitorSources::Source& monitor : MonitorSources::list())
        inputs << monitor.description;
    return inputs;
}

QStringList PskDevicePreferences::soundOutputs() {
    return descriptions(QMediaDevices::audioOutputs());
}

QStringList PskDevicePreferences::serialPorts() {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString name = info.portName();
        if (name.startsWith(QLatin1String("ttyS")) || name.startsWith(QLatin1String("ttyUSB")) ||
            name.startsWith(QLatin1String("ttyACM")))
            ports << info.systemLocation();
    }
    ports.sort();
    return ports;
}
