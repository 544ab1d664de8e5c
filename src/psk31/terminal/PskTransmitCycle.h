#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class PskModem;

// The terminal's transmit cycle: queue text, key up, wait until the queue has gone out, return
// to receive. The wait is a timer of this object, so the user interface stays live and nothing
// resumes once the object (and the window that owns it) is gone. A cycle started while one waits
// joins it; text sent while the transmitter is already winding down goes out in a new cycle
// once it has stopped. Used on the user-interface thread.
class PskTransmitCycle : public QObject {
    Q_OBJECT

public:
    explicit PskTransmitCycle(PskModem& modem, QObject* parent = nullptr);

    void transmitText(const QString& text, int mode);
    // Returns to receive as soon as everything queued has gone out.
    void finishWhenSent();
    // Stops the transmission, forgets queued text and ends the wait.
    void abort();
    // Ends the wait when the queue is empty; the timer calls it, tests may too.
    void checkSent();
    bool waiting() const { return state == State::Sending; }

signals:
    // The wait ended and the modem was told to return to receive.
    void cycleEnded();

private:
    enum class State { Idle, Sending, Ending };

    void start(const QString& text, int mode);
    void transmitterStateChanged(int state);

    PskModem& modem;
    QTimer pollTimer;
    State state = State::Idle;
    QString heldText;
    int heldMode = 0;
};
