#pragma once

#include "SerialLines.h"

#include <QObject>
#include <QTimer>
#include <memory>

// Keys the transmitter through a serial port's RTS and/or DTR line, with the port and line
// numbers the modem's callers use (port 0 none, 1..4 the first to fourth serial port; line 0
// none, 1 RTS and DTR, 2 RTS, 3 DTR). Both lines are cleared as soon as the port opens (the
// system raises both on open) and only the chosen line is ever set. A
// watchdog releases a key held too long. A port without modem lines (a pseudo-terminal) still
// opens; the failure to set a line is reported once per port and the keyer carries on.
// Used on the user-interface thread.
class PttLine : public QObject {
    Q_OBJECT

public:
    explicit PttLine(std::unique_ptr<SerialLines> lines, QObject* parent = nullptr);
    ~PttLine() override;

    // The device behind each port number; per-user setting "ptt/portN", by default the system's
    // Nth serial port.
    static QString deviceFor(int port);

    Result<> select(int port, int line);
    // Opens a device by name, as select() does for a numbered port.
    Result<> selectDevice(const QString& device, int line);
    void key();
    void release();
    void close();
    bool keyed() const { return isKeyed; }
    // The longest a key is held; at least one second.
    void setWatchdogSeconds(int seconds);
    int watchdogSeconds() const { return watchdog.interval() / 1000; }

signals:
    void failed(const QString& message);
    void watchdogExpired();

private:
    void setLines(bool on);
    void clearBothLines();
    void report(const Result<>& result);

    std::unique_ptr<SerialLines> lines;
    int line = 0;
    bool isKeyed = false;
    bool lineFailureReported = false;
    QTimer watchdog;
};
