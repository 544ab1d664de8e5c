#pragma once

#include <QChar>
#include <QObject>
#include <QString>

// The radio side that PSK31 net control sends through and listens to: the terminal, or a modem
// directly. Each text sent gets a ticket; textSent() reports that ticket once, never from inside
// transmitText(), when the text is on the air or was thrown away (an abort, the watchdog, no
// radio), so sends that share one transmission each end their own wait.
class PskNetTransmitter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual quint64 transmitText(const QString& text) = 0;
    virtual void abortTransmission() = 0;

signals:
    // Every received character but backspace, which the receive side drops.
    void characterReceived(QChar character);
    void textSent(quint64 ticket, bool onAir);
};
