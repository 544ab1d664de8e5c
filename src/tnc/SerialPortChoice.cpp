#include "SerialPortChoice.h"

#include "CommPort.h"

#include <QSerialPortInfo>

QList<SerialPortChoice> SerialPortChoice::present() {
    QList<SerialPortChoice> choices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        const QString device = info.portName();
#else
        const QString device = info.systemLocation();
#endif
        const QString label = info.description().isEmpty()
                                  ? device
                                  : QStringLiteral("%1 - %2").arg(device, info.description());
        choices.append({CommPort::commPortOf(device), label});
    }
    return choices;
}
