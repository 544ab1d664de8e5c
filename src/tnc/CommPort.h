#pragma once

#include "SerialSettings.h"
#include "shell/Result.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <functional>

// The terminal's serial port: a Qt serial port offering the members a packet terminal uses.
// The port is named by number (1 is the first serial port of the platform) or, for ports with no
// number (USB adapters, pseudo-terminals), by its device path; until one is set there is none.
// Settings, handshaking and the port may be set while the port is closed; they take effect when
// it opens. UI thread only.
class CommPort : public QObject {
    Q_OBJECT
public:
    enum Handshaking { None = 0, XonXoff = 1, Rts = 2, XonRts = 3 };

    explicit CommPort(QObject* parent = nullptr);
    ~CommPort() override;

    // "1".."16" for the numbered ports, otherwise the port's device path; empty for none.
    QString commPort() const { return m_commPort; }
    // Refused while the port is open.
    Result<> setCommPort(const QString& commPort);
    // The device the port number or name stands for on this platform.
    static QString deviceName(const QString& commPort);
    // The port value for a device or a typed name: the number of a numbered port ("COM3",
    // "Com3", "/dev/ttyS2" give "3"), otherwise the name as it is.
    static QString commPortOf(const QString& device);
    QString device() const { return deviceName(m_commPort); }

    QString settings() const { return m_settings.toString(); }
    Result<> setSettings(const QString& text);

    int handshaking() const { return m_handshaking; }
    Result<> setHandshaking(int handshaking);

    bool isOpen() const { return m_port.isOpen(); }
    Result<> setOpen(bool open);

    // Queues bytes for sending.
    Result<> output(const QByteArray& bytes);
    // Everything received and not yet taken.
    QByteArray input();

    // The block size for file sending.
    int outBufferSize() const { return 512; }
    // Bytes still waiting to be sent.
    qint64 outBufferCount() const;

signals:
    // Received data, line changes and errors, by the codes of CommEvent.
    void commEvent(int code);
    // The device went away (unplugged, switched off, its driver gone): the port is closed
    // already, and nothing more is reported until it is opened again.
    void deviceVanished();
    // The transmit buffer has just become empty.
    void outputDrained();

private:
    Result<> applySettings();
    // Applies the changed values to an open port; on failure restores the previous ones.
    Result<> applyOrRestore(const std::function<void()>& restore);
    void pollLines();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_commPort;
    SerialSettings m_settings;
    int m_handshaking = None;
    QTimer m_linePoll;
    QSerialPort::PinoutSignals m_lines;
    bool m_pollingLines = false;
};
