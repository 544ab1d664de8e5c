#pragma once

#include <QList>
#include <QString>

// A serial port present on this computer, as the port list offers it.
struct SerialPortChoice {
    QString commPort; // the value CommPort takes: a port number or a device path
    QString label;    // the device and, where the system knows it, what it is

    // The ports present now (built-in, USB adapters and USB modems), in the system's order.
    static QList<SerialPortChoice> present();
};
