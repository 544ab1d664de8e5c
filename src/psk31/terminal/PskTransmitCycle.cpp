#include "PskTransmitCycle.h"

#include "psk31/PskModem.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int PollMilliseconds = 50;
// Tickets are unique in the program, so a wait can never be ended by another cycle's send.
PskTransmitCycle::Ticket lastTicket = 0;
} // namespace

PskTransmitCycle::PskTransmitCycle(PskModem& modem, QObject* parent)
    : QObject(parent), modem(modem) {
    pollTimer.setInterval(PollMilliseconds);
    connect(&pollTimer, &QTimer::timeout, this, &PskTransmitCycle::checkSent);
    connect(&modem, &PskModem::OnTxState, this, &PskTransmitCycle::transmitterStateChanged);
    connect(&modem, &PskModem::transmitAborted, this, &PskTransmitCycle::stopped);
}

PskTransmitCycle::Ticket PskTransmitCycle::unsentTicket() {
    return ++lastTicket;
}

PskTransmitCycle::Ticket PskTransmitCycle::transmitText(const QString& text, int mode) {
    modem.QueueText(text);
    const Ticket ticket = ++lastTicket;
    waits.push_back({ticket, modem.queuedCharacters()});
    nextMode = mode;
    if (!modem.transmitting())
        send(mode);
    pollTimer.start();
    return ticket;
}

void PskTransmitCycle::send(int mode) {
    modem.StartTx(mode);
    state = State::Sending;
    pollTimer.start();
}

void PskTransmitCycle::finishWhenSent(int mode) {
    nextMode = mode;
    if (!modem.transmitting() || state == State::Ending)
        return;
    if (modem.tuning()) {
        sendAfterStop = true;
        modem.StartRx();
        state = State::Ending;
        emit cycleEnded();
        return;
    }
    state = State::Sending;
    pollTimer.start();
}

void PskTransmitCycle::checkSent() {
    const quint64 sent = modem.sentCharacters();
    std::vector<Ticket> done;
    std::erase_if(waits, [&](const Wait& wait) {
        if (wait.end > sent)
            return false;
        done.push_back(wait.ticket);
        return true;
    });
    if (state == State::Sending && modem.TxPending() == 0) {
        modem.StartRx();
        state = State::Ending;
        emit cycleEnded();
    }
    if (state != State::Sending && waits.empty())
        pollTimer.stop();
    for (const Ticket ticket : done)
        emit textSent(ticket, true);
}

void PskTransmitCycle::abort() {
    sendAfterStop = false;
    modem.AbortTx();
    stopped();
}

void PskTransmitCycle::stopped() {
    pollTimer.stop();
    const std::vector<Wait> dropped = std::exchange(waits, {});
    const bool wasSending = state == State::Sending;
    state = State::Idle;
    sendAfterStop = false;
    if (wasSending)
        emit cycleEnded();
    for (const Wait& wait : dropped)
        emit textSent(wait.ticket, false);
}

void PskTransmitCycle::transmitterStateChanged(int transmitterState) {
    const bool cycleRunning = state != State::Idle || !waits.empty() || sendAfterStop;
    if (transmitterState != 0 || !cycleRunning)
        return;
    checkSent();
    const bool wanted = sendAfterStop || !waits.empty();
    sendAfterStop = false;
    state = State::Idle;
    if (modem.TxPending() == 0)
        return;
    if (!wanted) {
        emit textWaiting(modem.TxPending());
        return;
    }
    // Once everyone has heard of the end of this transmission.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!modem.transmitting() && modem.TxPending() > 0)
                send(nextMode);
        },
        Qt::QueuedConnection);
}
