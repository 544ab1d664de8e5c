#pragma once

#include <QString>
#include <QStringList>

// The devices the terminal uses, kept in the per-user settings (the settings record has no field
// for them): the sound input and output by description ("audio/input", "audio/output"; empty for
// the system's default) and the serial device behind each PTT port number ("ptt/portN").
class PskDevicePreferences {
public:
    static QString soundInput();
    static QString soundOutput();
    static void setSoundDevices(const QString& input, const QString& output);
    static QString pttDevice(int port);
    static void setPttDevice(int port, const QString& device);

    // What the system offers now, by name; the inputs include the monitor sources (what each
    // output plays).
    static QStringList soundInputs();
    static QStringList soundOutputs();
    // Serial ports that can key a transmitter: ttyS, ttyUSB and ttyACM devices.
    static QStringList serialPorts();
};
