#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

class PskModem;

// The terminal's transmit cycle: queue text, key up, wait until the queue has gone out, return
// to receive. The wait is a timer of this object, so the user interface stays live and nothing
// resumes once the object (and the window that owns it) is gone. Every text sent gets a ticket
// of its own that textSent() reports once, when that text is on the air or was thrown away, so
// sends that share one transmission each end their own wait. Text sent while the transmitter
// winds down goes out in the same transmission while its tail still plays, else in a new one
// right after. Receive during a tune ends the tune at once and then sends what was queued.
// Used on the user-interface thread.
class PskTransmitCycle : public QObject {
    Q_OBJECT

public:
    using Ticket = quint64;

    explicit PskTransmitCycle(PskModem& modem, QObject* parent = nullptr);

    // Queues the text and keys up in the mode unless the transmitter is already on.
    Ticket transmitText(const QString& text, int mode);
    // Returns to receive as soon as everything queued has gone out; a tune ends at once and the
    // text queued during it follows in the mode.
    void finishWhenSent(int mode);
    // Stops the transmission and forgets queued text; every waiting send ends.
    void abort();
    // Ends the waits whose text is on the air; the timer calls it, tests may too.
    void checkSent();
    // A ticket no cycle will ever report, for a sender that has no radio to send through.
    static Ticket unsentTicket();
    bool waiting() const { return state == State::Sending || !waits.empty(); }

signals:
    // Once for every ticket: its text went out (onAir) or was thrown away.
    void textSent(quint64 ticket, bool onAir);
    // The modem was told to return to receive.
    void cycleEnded();
    // Characters typed after the transmitter's tail had played wait for the next transmission.
    void textWaiting(int characters);

private:
    enum class State { Idle, Sending, Ending };
    struct Wait {
        Ticket ticket;
        quint64 end;
    };

    void send(int mode);
    void transmitterStateChanged(int state);
    void stopped();

    PskModem& modem;
    QTimer pollTimer;
    State state = State::Idle;
    std::vector<Wait> waits;
    int nextMode = 0;
    // A tune ended by receive sends the text queued during it once it has stopped.
    bool sendAfterStop = false;
};
