#pragma once

#include <QChar>
#include <QObject>
#include <QString>

// The radio side that PSK31 net control sends through and listens to: the terminal, or a modem
// directly. A transmit cycle queues the text, keys up, waits until it has gone out and returns to
// receive; cycles started while one runs end together with it, the latest first, as nested waits
// do. An abort ends every running cycle.
class PskNetTransmitter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void transmitText(const QString& text) = 0;
    virtual void abortTransmission() = 0;

signals:
    // Every received character but backspace, which the receive side drops.
    void characterReceived(QChar character);
    // Once for every cycle, after the return to receive.
    void transmitCycleEnded();
};
